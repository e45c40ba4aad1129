// A drag whose motion events come faster than the camera's 20 ms steps: the
// board must follow while the button is still held, not only after release.
// A small board draws quickly, so the events are handled as they come.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "ViewerSession.h"

namespace {

using e2e::boardExtent;
using e2e::differingFraction;
using e2e::keep;
using e2e::ViewerSession;
using testing_support::RgbImage;

TEST(FastDragEndToEnd, BoardTurnsWhileMotionEventsComeEveryFiveMilliseconds) {
  ViewerSession viewer;
  ASSERT_TRUE(viewer.x().ok()) << "Xvfb did not start";
  ASSERT_TRUE(viewer.start({"boards/second.xml"})) << "tarvik3d did not open its window";
  viewer.finishOpening();
  const RgbImage start = viewer.settled();
  ASSERT_GT(boardExtent(start).count, 20000) << "the board is not in view";

  // Right button held at (250, 300), then 400 moves 5 ms apart (two seconds),
  // one pixel to the right every second move and a pixel up and down between.
  const int x0 = ViewerSession::kWindowX + 250, y0 = ViewerSession::kWindowY + 300;
  viewer.moveTo(250, 300);
  viewer.waitMs(100);
  ASSERT_TRUE(viewer.x().xdotool("mousedown 3"));
  std::string moves;
  for (int i = 1; i <= 400; ++i)
    moves += "mousemove " + std::to_string(x0 + i / 2) + " " + std::to_string(y0 + i % 2) + " sleep 0.005 ";
  std::thread motion([&] { viewer.x().xdotool(moves); });

  // Half-way through the motion, with the button still down.
  viewer.waitMs(1200);
  const RgbImage during = viewer.shot();
  motion.join();
  viewer.x().xdotool("mouseup 3");

  const double moved = differingFraction(start, during, 0, 0, ViewerSession::kSize, ViewerSession::kSize);
  if (moved < 0.02) {
    keep(start, "e2e-fast-drag-start");
    keep(during, "e2e-fast-drag-during");
  }
  EXPECT_GE(moved, 0.02) << "the board stood still during the drag";
}

}  // namespace
