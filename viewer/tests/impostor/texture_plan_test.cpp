// The plan of a side's picture: its texels follow the board's extent at the
// density asked, the longer side never beyond the largest texture, with a
// margin; empty or broken extents give no picture.

#include "impostor/TexturePlan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(TexturePlan, TexelsFollowTheExtentWithinTheLargestTexture) {
  struct Case {
    const char* what;
    PlanRect bounds;
    double perUnit;
    int maxSize;
    int width, height;  // 0: no picture
  } cases[] = {
      {"small board at full density", {0, 0, 0.3, 0.2}, 1000, 4096, 304, 204},
      {"large board shrinks to fit", {-3, 0, 3, 1.5}, 1000, 4096, 4096, 1027},
      {"tall board shrinks along y", {0, 0, 0.1, 8}, 1000, 2048, 30, 2048},
      {"empty bounds", {}, 1000, 4096, 0, 0},
      {"a line has no area", {0, 0, 1, 0}, 1000, 4096, 0, 0},
      {"no texture to speak of", {0, 0, 1, 1}, 1000, 4, 0, 0},
      {"no density", {0, 0, 1, 1}, 0, 4096, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TexturePlan plan = planTexture(c.bounds, c.perUnit, c.maxSize);
    EXPECT_EQ(plan.width, c.width);
    EXPECT_EQ(plan.height, c.height);
    if (plan.width == 0) continue;
    // The area holds the bounds, texels square, and the bounds' centre.
    EXPECT_LE(plan.area.minX, c.bounds.minX);
    EXPECT_GE(plan.area.maxX, c.bounds.maxX);
    EXPECT_LE(plan.area.minY, c.bounds.minY);
    EXPECT_GE(plan.area.maxY, c.bounds.maxY);
    const double sx = (plan.area.maxX - plan.area.minX) / plan.width;
    const double sy = (plan.area.maxY - plan.area.minY) / plan.height;
    EXPECT_NEAR(sx, sy, 1e-9);
    EXPECT_GE(sx, 1 / c.perUnit - 1e-12);
    double s = 0, t = 0;
    texturePoint(plan, (c.bounds.minX + c.bounds.maxX) / 2, (c.bounds.minY + c.bounds.maxY) / 2, s, t);
    EXPECT_NEAR(s, 0.5, 1e-9);
    EXPECT_NEAR(t, 0.5, 1e-9);
  }
}

TEST(TexturePlan, BoundsOfSheetsSkipPointsThatAreNotFinite) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const std::vector<float> a = {0, 0, 2, 1, nan, 5}, b = {-1, 3, inf, 0};
  const PlanRect r = sheetBounds({&a, nullptr, &b});
  EXPECT_EQ(r.minX, -1);
  EXPECT_EQ(r.maxX, 2);
  EXPECT_EQ(r.minY, 0);
  EXPECT_EQ(r.maxY, 3);
  EXPECT_TRUE(sheetBounds({}).empty());
  const std::vector<float> broken = {nan, nan};
  EXPECT_TRUE(sheetBounds({&broken}).empty());
}

}  // namespace
