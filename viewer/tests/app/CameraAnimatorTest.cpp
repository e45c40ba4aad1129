#include "app/CameraAnimator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "FakeTimers.h"
#include "app/TarvikWindow.h"
#include "platform/PlatformWindow.h"

namespace {

using std::chrono::milliseconds;

// Installs animator as the one the timer callback reaches. The process's
// viewer window, when an earlier test made one, may still be walking on the
// system timer, whose ticks go to whichever animator is installed: its walk
// is halted first (halt waits for a running tick), so that none of its ticks
// steps the test's animator or touches the test's timers from that thread.
void install(CameraAnimator* animator) {
  if (viewerWindow && viewerWindow->animator) viewerWindow->animator->halt();
  currentAnimator = animator;
}

struct CountingWindow : PlatformWindow {
  std::atomic<int> frames{0};
  void display() override { ++frames; }
};

// An animator driven by a private timer service, installed as the one the
// timer callback reaches.
class CameraAnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    install(&animator);
    stoppedTimers.shutdown();
  }
  void TearDown() override {
    timers.shutdown();
    currentAnimator = nullptr;
  }

  bool waitUntilIdle(milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (animator.remainingSteps() == 0) return true;
      std::this_thread::sleep_for(milliseconds(2));
    }
    return animator.remainingSteps() == 0;
  }

  CountingWindow window;
  TimerService timers;
  CameraAnimator animator{&window, timers};
  // Walks of this one are stepped by hand: its timers never start.
  TimerService stoppedTimers;
  CameraAnimator manual{&window, stoppedTimers};
};

void expectVector(const Vector3& v, double x, double y, double z) {
  EXPECT_DOUBLE_EQ(v.x, x);
  EXPECT_DOUBLE_EQ(v.y, y);
  EXPECT_DOUBLE_EQ(v.z, z);
}

TEST_F(CameraAnimatorTest, StartsAtZeroAndDrawsOneFrameWithTheOldCamera) {
  expectVector(manual.currentScale(), 0, 0, 0);
  Vector3 t(1, 2, 3), r(360, 360, 360), s(0.4, 0.4, 0.4);
  manual.start(&t, &r, &s, 10000);
  EXPECT_EQ(window.frames.load(), 1);
  EXPECT_EQ(manual.remainingSteps(), 500);
  expectVector(manual.currentScale(), 0, 0, 0);
}

TEST_F(CameraAnimatorTest, StepCountsFollowTheDuration) {
  struct Case {
    int duration;
    int steps;
  } cases[] = {{20, 1}, {39, 1}, {500, 25}, {2000, 100}, {10000, 500}};
  Vector3 s(1, 1, 1);
  for (const Case& c : cases) {
    manual.start(nullptr, nullptr, &s, c.duration);
    EXPECT_EQ(manual.remainingSteps(), c.steps) << c.duration;
  }
}

TEST_F(CameraAnimatorTest, StepsAreEqualAndTheLastLandsOnTheTarget) {
  Vector3 t(0.3, -0.6, 0), r(360, 360, 360), s(1, 1, 1);
  manual.start(&t, &r, &s, 100);
  ASSERT_EQ(manual.remainingSteps(), 5);
  manual.step(0);
  expectVector(manual.currentTranslation(), 0.06, -0.12, 0);
  expectVector(manual.currentRotation(), 72, 72, 72);
  for (int i = 0; i < 4; ++i) manual.step(0);
  EXPECT_EQ(manual.remainingSteps(), 0);
  expectVector(manual.currentTranslation(), 0.3, -0.6, 0);
  expectVector(manual.currentRotation(), 360, 360, 360);
  expectVector(manual.currentScale(), 1, 1, 1);
  manual.step(0);  // nothing left: the camera stays
  expectVector(manual.currentScale(), 1, 1, 1);
}

TEST_F(CameraAnimatorTest, MissingTargetsKeepTheirVector) {
  Vector3 t(1, 1, 1), s(2, 2, 2);
  manual.start(&t, nullptr, &s, 19);  // below one step: jumps at once
  expectVector(manual.currentTranslation(), 1, 1, 1);
  Vector3 t2(3, 3, 3);
  manual.start(&t2, nullptr, nullptr, 40);
  manual.step(0);
  manual.step(0);
  expectVector(manual.currentTranslation(), 3, 3, 3);
  expectVector(manual.currentRotation(), 0, 0, 0);
  expectVector(manual.currentScale(), 2, 2, 2);
}

TEST_F(CameraAnimatorTest, NewStartDuringAWalkReplacesStepsAndCount) {
  Vector3 s1(10, 10, 10), s2(1, 1, 1);
  manual.start(nullptr, nullptr, &s1, 200);
  manual.step(0);  // scale 1
  manual.step(0);  // scale 2
  manual.start(nullptr, nullptr, &s2, 40);
  EXPECT_EQ(manual.remainingSteps(), 2);
  manual.step(0);
  expectVector(manual.currentScale(), 1.5, 1.5, 1.5);
  manual.step(0);
  expectVector(manual.currentScale(), 1, 1, 1);
}

TEST_F(CameraAnimatorTest, TwentyMillisecondWalkArrivesWithTheFirstTick) {
  Vector3 t(0.2, 0, 0);
  auto begin = std::chrono::steady_clock::now();
  animator.start(&t, nullptr, nullptr, 20);
  ASSERT_TRUE(waitUntilIdle(milliseconds(500)));
  auto took = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - begin).count();
  EXPECT_GE(took, 19);
  expectVector(animator.currentTranslation(), 0.2, 0, 0);
  // The timer stops itself at the next firing.
  for (int i = 0; i < 400 && timers.pendingCount() != 0; ++i) std::this_thread::sleep_for(milliseconds(5));
  EXPECT_EQ(timers.pendingCount(), 0u);
}

// An animator on timers whose clock the test moves.
class CameraAnimatorClockTest : public ::testing::Test {
 protected:
  void SetUp() override { install(&animator); }
  void TearDown() override { currentAnimator = nullptr; }

  CountingWindow window;
  FakeTimers timers;
  CameraAnimator animator{&window, timers};
};

TEST_F(CameraAnimatorClockTest, RestartDuringAWalkRetargetsItOnTheSameTimer) {
  Vector3 s1(10, 10, 10), s2(1, 1, 1);
  animator.start(nullptr, nullptr, &s1, 2000);
  timers.advance(70);  // steps at 20, 40 and 60 ms
  expectVector(animator.currentScale(), 0.3, 0.3, 0.3);
  animator.start(nullptr, nullptr, &s2, 200);  // ten steps from 0.3 to 1
  EXPECT_EQ(animator.remainingSteps(), 10);
  // The walk's timer goes on: the first new step comes at 80 ms, the tenth
  // at 260 ms, and no second timer ever ran.
  timers.advance(10);
  expectVector(animator.currentScale(), 0.37, 0.37, 0.37);
  timers.advance(179);
  EXPECT_EQ(animator.remainingSteps(), 1);
  timers.advance(1);
  EXPECT_EQ(animator.remainingSteps(), 0);
  expectVector(animator.currentScale(), 1, 1, 1);
  EXPECT_EQ(timers.started(), 1);
  // The tick after the last step stops the timer; the next walk starts a new one.
  EXPECT_EQ(timers.running(), 1u);
  timers.advance(20);
  EXPECT_EQ(timers.running(), 0u);
  expectVector(animator.currentScale(), 1, 1, 1);
  animator.start(nullptr, nullptr, &s1, 40);
  EXPECT_EQ(timers.started(), 2);
  EXPECT_EQ(timers.running(), 1u);
}

TEST_F(CameraAnimatorClockTest, FastInputKeepsTheCameraFollowingEveryTwentyMilliseconds) {
  // Events 5 ms apart for two seconds, each moving the target a little: a
  // fast drag (20 ms walks) and a fast wheel spin (500 ms walks).
  struct Case {
    const char* input;
    int durationMs;
    double allowedLag;  // how far behind the latest target the camera may be
  };
  const Case cases[] = {{"drag", 20, 4 * 0.5}, {"wheel", 500, 100.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    FakeTimers clock;
    CameraAnimator follower(&window, clock);
    currentAnimator = &follower;
    Vector3 target(0, 0, 0);
    double last = 0;
    long lastChange = -1;
    int changes = 0;
    for (int t = 0; t < 2000; t += 5) {
      target.y += 0.5;
      follower.start(nullptr, &target, nullptr, c.durationMs);
      clock.advance(5);
      ASSERT_LE(clock.running(), 1u) << "at " << clock.now() << " ms";
      const double now = follower.currentRotation().y;
      if (now != last) {
        // Steps stay 20 ms apart.
        if (lastChange >= 0) {
          EXPECT_EQ((clock.now() - lastChange) % 20, 0) << "at " << clock.now() << " ms";
        }
        lastChange = clock.now();
        last = now;
        ++changes;
      }
      if (clock.now() >= 20) {
        ASSERT_GE(now, target.y - c.allowedLag) << "at " << clock.now() << " ms";
      }
    }
    EXPECT_EQ(changes, 100);  // one step every 20 ms of the two seconds
    EXPECT_EQ(clock.started(), 1);
    currentAnimator = &animator;
  }
}

TEST_F(CameraAnimatorClockTest, HaltStopsTheWalkWhereItIs) {
  Vector3 s(1, 1, 1);
  animator.start(nullptr, nullptr, &s, 100);
  timers.advance(40);
  animator.halt();
  EXPECT_EQ(timers.running(), 0u);
  timers.advance(200);
  expectVector(animator.currentScale(), 0.4, 0.4, 0.4);
  // A step of a timer that is no longer the walk's changes nothing.
  animator.step(12345);
  expectVector(animator.currentScale(), 0.4, 0.4, 0.4);
  // The next start runs the rest of the new walk on a new timer.
  animator.start(nullptr, nullptr, &s, 60);
  timers.advance(60);
  expectVector(animator.currentScale(), 1, 1, 1);
  EXPECT_EQ(timers.started(), 2);
}

TEST_F(CameraAnimatorTest, FailedTimerStartLeavesTheCameraWhereItIs) {
  Vector3 s(1, 1, 1);
  manual.start(nullptr, nullptr, &s, 100);
  std::this_thread::sleep_for(milliseconds(60));
  expectVector(manual.currentScale(), 0, 0, 0);
}

}  // namespace
