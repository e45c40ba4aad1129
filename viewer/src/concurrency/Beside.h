#pragma once

#include <exception>
#include <thread>

// Work run on a thread of its own beside the caller's; finish() waits for
// it and passes on what it threw. Left unfinished (the caller threw), it is
// still waited for.
class Beside {
 public:
  template <typename Work>
  explicit Beside(Work work)
      : thread_([this, work] {
          try {
            work();
          } catch (...) {
            error_ = std::current_exception();
          }
        }) {}
  ~Beside() {
    if (thread_.joinable()) thread_.join();
  }
  void finish() {
    thread_.join();
    if (error_) std::rethrow_exception(error_);
  }

 private:
  std::exception_ptr error_;
  std::thread thread_;
};
