#pragma once
// Millisecond timers whose callbacks run on one background thread.
//
// start() returns a non-zero id (0 when the service has been shut down);
// stop(id) cancels a timer. Callbacks receive their own id, may stop their own
// timer, and must not touch OpenGL, GLUT or the toolkit. A periodic timer is
// rescheduled from its previous due time, so its period does not drift.

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/Timers.h"

class TimerService : public Timers {
 public:
  TimerService() = default;
  ~TimerService() override;  // shuts down
  TimerService(const TimerService&) = delete;
  TimerService& operator=(const TimerService&) = delete;

  TimerId start(int delayMs, bool periodic, TimerCallback callback) override;

  // Cancels the timer. Called from any other thread, it also waits until a
  // run of that timer's callback that is in progress has returned, so nothing
  // the callback uses may vanish under it. Returns whether the timer existed.
  bool stop(TimerId id) override;

  // Cancels every timer and joins the thread; later starts fail (return 0).
  void shutdown();

  size_t pendingCount() const;

 private:
  using Clock = std::chrono::steady_clock;
  struct Entry {
    Clock::time_point due;
    Clock::duration period;
    bool periodic = false;
    std::shared_ptr<TimerCallback> callback;
  };

  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;      // new timer, stop or shutdown
  std::condition_variable finished_;  // a callback returned
  std::map<TimerId, Entry> timers_;
  std::thread thread_;
  TimerId runningId_ = 0;
  bool quitting_ = false;
  bool shutDown_ = false;
};

// The process-wide service used by the viewer's camera animator and hover
// trigger; it is shut down when the process exits.
TimerService& systemTimers();
