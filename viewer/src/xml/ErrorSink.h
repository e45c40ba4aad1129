// ErrorSink: optional receiver of the file stream's failure reports.
#pragma once

class ErrorSink {
 public:
  virtual ~ErrorSink() = default;
  // Receives a failure text (at most 255 characters).
  virtual void error(const char* text) = 0;
  // Told that another process holds the file locked.
  virtual void fileInUse() = 0;
};
