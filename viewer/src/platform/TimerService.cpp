#include "platform/TimerService.h"

#include <atomic>

namespace {

// Timer ids are unique across every service of the process: callbacks such
// as the camera's tell their own timer by its id alone, and a tick of another
// service's timer with the same number would pass for theirs.
std::atomic<TimerId> nextTimerId{1};

TimerId newTimerId() {
  TimerId id = nextTimerId.fetch_add(1);
  while (id == 0) id = nextTimerId.fetch_add(1);  // 0 means no timer
  return id;
}

}  // namespace

TimerService::~TimerService() { shutdown(); }

TimerId TimerService::start(int delayMs, bool periodic, TimerCallback callback) {
  if (delayMs < 0 || (periodic && delayMs == 0) || !callback) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  if (shutDown_) return 0;
  if (!thread_.joinable()) thread_ = std::thread(&TimerService::run, this);
  TimerId id = newTimerId();
  Entry entry;
  entry.period = std::chrono::milliseconds(delayMs);
  entry.due = Clock::now() + entry.period;
  entry.periodic = periodic;
  entry.callback = std::make_shared<TimerCallback>(std::move(callback));
  timers_.emplace(id, std::move(entry));
  wake_.notify_all();
  return id;
}

bool TimerService::stop(TimerId id) {
  std::unique_lock<std::mutex> lock(mutex_);
  bool existed = timers_.erase(id) > 0;
  if (existed) wake_.notify_all();
  if (std::this_thread::get_id() != thread_.get_id()) {
    finished_.wait(lock, [&] { return runningId_ != id || id == 0; });
  }
  return existed;
}

void TimerService::shutdown() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    shutDown_ = true;
    quitting_ = true;
    timers_.clear();
    wake_.notify_all();
  }
  if (thread_.joinable() && std::this_thread::get_id() != thread_.get_id()) thread_.join();
}

size_t TimerService::pendingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return timers_.size();
}

void TimerService::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!quitting_) {
    if (timers_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto next = timers_.begin();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->second.due < next->second.due) next = it;
    }
    Clock::time_point due = next->second.due;
    if (Clock::now() < due) {
      wake_.wait_until(lock, due);
      continue;  // the set of timers may have changed meanwhile
    }
    TimerId id = next->first;
    std::shared_ptr<TimerCallback> callback = next->second.callback;
    if (next->second.periodic) {
      next->second.due += next->second.period;
    } else {
      timers_.erase(next);
    }
    runningId_ = id;
    lock.unlock();
    (*callback)(id);
    lock.lock();
    runningId_ = 0;
    finished_.notify_all();
  }
}

TimerService& systemTimers() {
  static TimerService service;
  return service;
}
