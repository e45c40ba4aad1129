#include "platform/TimerService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Polls until pred holds or the limit passes.
template <typename Pred>
bool waitFor(Pred pred, milliseconds limit = milliseconds(2000)) {
  auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    if (pred()) return true;
    std::this_thread::sleep_for(milliseconds(1));
  }
  return pred();
}

TEST(TimerService, OneShotFiresOnceWithItsOwnIdAfterTheDelay) {
  TimerService timers;
  std::atomic<int> calls{0};
  std::atomic<TimerId> seen{0};
  auto begin = Clock::now();
  std::atomic<long> elapsedMs{-1};
  TimerId id = timers.start(30, false, [&](TimerId fired) {
    elapsedMs = std::chrono::duration_cast<milliseconds>(Clock::now() - begin).count();
    seen = fired;
    ++calls;
  });
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(waitFor([&] { return calls.load() == 1; }));
  std::this_thread::sleep_for(milliseconds(80));
  EXPECT_EQ(calls.load(), 1);
  EXPECT_EQ(seen.load(), id);
  EXPECT_GE(elapsedMs.load(), 30);
  EXPECT_EQ(timers.pendingCount(), 0u);
}

TEST(TimerService, PeriodicTimerKeepsItsPeriodWithoutDrift) {
  TimerService timers;
  std::vector<Clock::time_point> firings;
  std::mutex m;
  auto begin = Clock::now();
  TimerId id = timers.start(20, true, [&](TimerId) {
    std::lock_guard<std::mutex> lock(m);
    firings.push_back(Clock::now());
    // A slow callback must not push later firings back.
    std::this_thread::sleep_for(milliseconds(15));
  });
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(waitFor([&] {
    std::lock_guard<std::mutex> lock(m);
    return firings.size() >= 25;
  }));
  timers.stop(id);
  std::lock_guard<std::mutex> lock(m);
  // Firing k is due 20 * (k + 1) ms after the start and never comes early.
  // Scheduled from the end of the previous callback, no two firings could be
  // less than 20 + 15 ms apart; from the previous due time, a late firing is
  // followed at once by the next, so some gap is shorter, however loaded the
  // machine is.
  auto smallestGap = milliseconds::max();
  for (size_t k = 0; k < firings.size(); ++k) {
    EXPECT_GE(std::chrono::duration_cast<milliseconds>(firings[k] - begin).count(), 20 * static_cast<long>(k + 1));
    if (k > 0) smallestGap = std::min(smallestGap, std::chrono::duration_cast<milliseconds>(firings[k] - firings[k - 1]));
  }
  EXPECT_LT(smallestGap.count(), 35);
}

TEST(TimerService, CallbackCanStopItsOwnTimer) {
  TimerService timers;
  std::atomic<int> calls{0};
  TimerId id = timers.start(5, true, [&](TimerId self) {
    if (++calls == 3) timers.stop(self);
  });
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(waitFor([&] { return calls.load() >= 3; }));
  std::this_thread::sleep_for(milliseconds(60));
  EXPECT_EQ(calls.load(), 3);
  EXPECT_FALSE(timers.stop(id));
}

TEST(TimerService, StopBeforeFiringCancelsAndWaitsForARunningCallback) {
  TimerService timers;
  std::atomic<int> calls{0};
  TimerId quiet = timers.start(50, false, [&](TimerId) { ++calls; });
  EXPECT_TRUE(timers.stop(quiet));
  std::atomic<bool> inside{false};
  std::atomic<bool> done{false};
  TimerId slow = timers.start(1, false, [&](TimerId) {
    inside = true;
    std::this_thread::sleep_for(milliseconds(50));
    done = true;
  });
  ASSERT_TRUE(waitFor([&] { return inside.load(); }));
  timers.stop(slow);
  EXPECT_TRUE(done.load()) << "stop returned while the callback was still running";
  std::this_thread::sleep_for(milliseconds(80));
  EXPECT_EQ(calls.load(), 0);
}

// Distinct across services too: the camera's ticks tell its timer by id
// alone, and another window's timer of the same number stepped its walk.
TEST(TimerService, IdsAreDistinctAndNonZero) {
  TimerService timers, others;
  TimerId a = timers.start(1000, false, [](TimerId) {});
  TimerId b = timers.start(1000, true, [](TimerId) {});
  TimerId c = others.start(1000, true, [](TimerId) {});
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_EQ(timers.pendingCount(), 2u);
}

TEST(TimerService, RefusesBadRequestsAndStartsAfterShutdown) {
  TimerService timers;
  EXPECT_EQ(timers.start(-1, false, [](TimerId) {}), 0u);
  EXPECT_EQ(timers.start(0, true, [](TimerId) {}), 0u);
  EXPECT_EQ(timers.start(10, false, TimerCallback()), 0u);
  std::atomic<int> calls{0};
  timers.start(10, true, [&](TimerId) { ++calls; });
  timers.shutdown();
  int after = calls.load();
  std::this_thread::sleep_for(milliseconds(40));
  EXPECT_EQ(calls.load(), after);
  EXPECT_EQ(timers.start(10, false, [](TimerId) {}), 0u);
  EXPECT_EQ(timers.pendingCount(), 0u);
}

TEST(TimerService, DestroyingTheServiceWithRunningTimersIsSafe) {
  std::atomic<int> calls{0};
  {
    TimerService timers;
    timers.start(1, true, [&](TimerId) { ++calls; });
    ASSERT_TRUE(waitFor([&] { return calls.load() > 2; }));
  }
  int after = calls.load();
  std::this_thread::sleep_for(milliseconds(20));
  EXPECT_EQ(calls.load(), after);
}

}  // namespace
