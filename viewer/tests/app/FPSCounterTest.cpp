/*
 * Tests FPSCounter through an injected tick source that the test moves by hand at 1000 ticks a
 * second. Only the time between start and stop counts, and fps stays 0 until a full second of that
 * time has gathered.
 */
#include "app/FPSCounter.h"

#include <gtest/gtest.h>

namespace {

// A counter of 1000 ticks a second that the test advances by hand.
int64_t fakeNow = 0;
int64_t fakeTicks() { return fakeNow; }

TEST(FPSCounter, ZeroUntilAFullSecondOfDrawing) {
  fakeNow = 1000;
  FPSCounter counter(fakeTicks, 1000);
  EXPECT_EQ(counter.fps(), 0.0f);
  auto frame = [&] {
    counter.start();
    fakeNow += 5;
    counter.stop();
    fakeNow += 100;  // time outside the frame is not counted
  };
  for (int i = 0; i < 198; ++i) frame();
  EXPECT_EQ(counter.fps(), 0.0f);
  // 198 frames of 5 ms make 990 ms, under a second. Four more make 1010 ms, and 202 frames over
  // 1.01 s gives 200.
  for (int i = 0; i < 4; ++i) frame();
  EXPECT_NEAR(counter.fps(), 200.0f, 0.5f);
}

TEST(FPSCounter, RateStaysWhileFrameTimeIsUnchangedAndFollowsAChange) {
  fakeNow = 1;
  FPSCounter counter(fakeTicks, 1000);
  for (int i = 0; i < 400; ++i) {
    counter.start();
    fakeNow += 5;
    counter.stop();
  }
  EXPECT_NEAR(counter.fps(), 200.0f, 0.5f);
  // 120 frames of 20 ms fill 2.4 s, so the rate has moved to 50.
  for (int i = 0; i < 120; ++i) {
    counter.start();
    fakeNow += 20;
    counter.stop();
  }
  EXPECT_NEAR(counter.fps(), 50.0f, 0.2f);
}

TEST(FPSCounter, StopWithoutStartDoesNothing) {
  fakeNow = 5000;
  FPSCounter counter(fakeTicks, 1000);
  // Stops with no start are ignored, so only the one 1000-tick frame counts: 1 frame a second.
  for (int i = 0; i < 10; ++i) counter.stop();
  counter.start();
  fakeNow += 1000;
  counter.stop();
  EXPECT_NEAR(counter.fps(), 1.0f, 1e-6f);
}

TEST(FPSCounter, RealClockMeasuresSomething) {
  FPSCounter counter;
  counter.start();
  volatile double sink = 0;
  for (int i = 0; i < 1000; ++i) sink = sink + i;
  counter.stop();
  EXPECT_EQ(counter.fps(), 0.0f);  // far less than a second of drawing
}

}  // namespace
