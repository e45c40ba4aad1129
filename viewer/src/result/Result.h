#pragma once
// How readers and commands say that something failed: a Status is success or
// a failure with its message (and, for a command, the program's exit code);
// a Result<T> is a value or the failure that kept it from being made.

#include <optional>
#include <string>
#include <utility>

class Status {
 public:
  // Success.
  Status() = default;

  // A failure with why; a command's failure also gives the exit code it ends
  // the program with (1 unless told).
  static Status failure(std::string message, int exitCode = 1) {
    Status status;
    status.Failed = true;
    status.Message = message.empty() ? "failed" : std::move(message);
    status.Code = exitCode == 0 ? 1 : exitCode;
    return status;
  }

  bool ok() const { return !Failed; }
  explicit operator bool() const { return ok(); }
  // Why it failed; empty on success.
  const std::string& message() const { return Message; }
  // 0 on success.
  int exitCode() const { return Code; }

 private:
  bool Failed = false;
  std::string Message;
  int Code = 0;
};

template <typename T>
class Result {
 public:
  Result(T value) : Value(std::move(value)) {}
  // A failure: status must not be a success (one is taken as "failed").
  Result(Status failure) : Outcome(failure.ok() ? Status::failure("failed") : std::move(failure)) {}

  bool ok() const { return Outcome.ok(); }
  explicit operator bool() const { return ok(); }
  const Status& status() const { return Outcome; }
  const std::string& message() const { return Outcome.message(); }

  // The value; only when ok() (else std::bad_optional_access is thrown).
  T& value() & { return Value.value(); }
  const T& value() const& { return Value.value(); }
  T&& value() && { return std::move(Value.value()); }
  T* operator->() { return &Value.value(); }
  const T* operator->() const { return &Value.value(); }
  T& operator*() & { return Value.value(); }
  const T& operator*() const& { return Value.value(); }

 private:
  Status Outcome;
  std::optional<T> Value;
};
