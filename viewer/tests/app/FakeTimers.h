#pragma once
// Timers on a clock that only the test moves: advance(ms) runs every callback
// that falls due on the way, in time order, on the test's own thread.

#include <map>
#include <utility>

#include "platform/Timers.h"

class FakeTimers : public Timers {
 public:
  TimerId start(int delayMs, bool periodic, TimerCallback callback) override {
    if (delayMs < 0 || (periodic && delayMs == 0) || !callback) return 0;
    const TimerId id = next_++;
    entries_[id] = Entry{now_ + delayMs, delayMs, periodic, std::move(callback)};
    ++started_;
    return id;
  }

  bool stop(TimerId id) override { return entries_.erase(id) > 0; }

  void advance(int ms) {
    const long end = now_ + ms;
    for (;;) {
      auto next = entries_.end();
      for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.due <= end && (next == entries_.end() || it->second.due < next->second.due)) next = it;
      if (next == entries_.end()) break;
      const TimerId id = next->first;
      now_ = next->second.due;
      TimerCallback callback = next->second.callback;  // the callback may stop its timer
      if (next->second.periodic)
        next->second.due += next->second.period;
      else
        entries_.erase(next);
      callback(id);
    }
    now_ = end;
  }

  long now() const { return now_; }
  // Timers that run now, and timers ever started.
  size_t running() const { return entries_.size(); }
  int started() const { return started_; }

 private:
  struct Entry {
    long due = 0;
    int period = 0;
    bool periodic = false;
    TimerCallback callback;
  };
  std::map<TimerId, Entry> entries_;
  TimerId next_ = 1;
  long now_ = 0;
  int started_ = 0;
};
