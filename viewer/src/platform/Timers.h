#pragma once
// Millisecond timers as the viewer uses them: start(delay, periodic, callback)
// gives a non-zero id (0 when no timer could be started), stop(id) cancels
// it. The program's timers run on the timer service's thread; tests drive a
// fake with a clock of their own.

#include <cstdint>
#include <functional>

using TimerId = uint32_t;
using TimerCallback = std::function<void(TimerId)>;

class Timers {
 public:
  virtual ~Timers() = default;
  virtual TimerId start(int delayMs, bool periodic, TimerCallback callback) = 0;
  // Cancels the timer; true when it existed.
  virtual bool stop(TimerId id) = 0;
};
