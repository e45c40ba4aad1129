// Which parts a frame leaves out and how much detail the others get: boxes
// seen through a perspective camera (90 degrees, near 1, far 100, looking
// down -z from the origin) in a 100 by 100 viewport.

#include <gtest/gtest.h>

#include <cmath>

#include "detail/PartSight.h"

namespace {

// gluPerspective(90, 1, 1, 100), column-major.
const double kClip[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -101.0 / 99, -1, 0, 0, -200.0 / 99, 0};

struct SightCase {
  const char* what;
  float lo[3], hi[3];
  bool moving;
  double simplifiedError;  // negative: no simplified mesh
  PartDetail detail;
  double pixels;  // expected extent; negative: not checked
};

TEST(PartSight, OutsideSmallAndLargeBoxesGetTheirDetail) {
  const SightCase cases[] = {
      {"in view, 10 pixels, at rest", {-1, -1, -10}, {1, 1, -9.9f}, false, 0.05, PartDetail::Full, -1},
      {"in view, 10 pixels, moving: simplified (half a pixel of error)", {-1, -1, -10}, {1, 1, -10}, true, 0.05,
       PartDetail::Simplified, 10},
      {"the same with an error of 2 pixels: full", {-1, -1, -10}, {1, 1, -10}, true, 0.2, PartDetail::Full, 10},
      {"the same without a simplified mesh: full", {-1, -1, -10}, {1, 1, -10}, true, -1, PartDetail::Full, 10},
      {"1 pixel, moving: a box", {-0.1f, -0.1f, -10}, {0.1f, 0.1f, -10}, true, 0.05, PartDetail::Box, 1},
      {"1 pixel, at rest: full", {-0.1f, -0.1f, -10}, {0.1f, 0.1f, -10}, false, 0.05, PartDetail::Full, 1},
      {"wider than tall: the larger extent counts", {-1, -0.1f, -10}, {1, 0.1f, -10}, true, -1, PartDetail::Full, 10},
      {"right of the view, at rest", {40, -1, -10}, {42, 1, -10}, false, -1, PartDetail::Hidden, -1},
      {"below the view, moving", {-1, -42, -10}, {1, -40, -10}, true, 0.05, PartDetail::Hidden, -1},
      {"half out at the right edge", {9, -1, -10}, {11, 1, -10}, false, -1, PartDetail::Full, -1},
      {"behind the eye", {-1, -1, 5}, {1, 1, 6}, true, 0.05, PartDetail::Hidden, -1},
      {"beyond the far plane", {-1, -1, -300}, {1, 1, -200}, false, -1, PartDetail::Hidden, -1},
      {"nearer than the near plane, in front of the eye", {-1, -1, -0.5f}, {1, 1, -0.2f}, false, -1,
       PartDetail::Hidden, -1},
      {"through the eye's plane: may fill the view", {-0.1f, -0.1f, -5}, {0.1f, 0.1f, 5}, true, 0.05,
       PartDetail::Full, INFINITY},
  };
  for (const SightCase& c : cases) {
    SCOPED_TRACE(c.what);
    const BoxSight sight = sightOfBox(kClip, 100, 100, c.lo, c.hi);
    EXPECT_EQ(partDetail(sight, c.moving, c.simplifiedError), c.detail);
    if (c.pixels >= 0) {
      if (std::isinf(c.pixels))
        EXPECT_TRUE(std::isinf(sight.pixels));
      else
        EXPECT_NEAR(sight.pixels, c.pixels, 1e-6);
    }
  }
}

}  // namespace
