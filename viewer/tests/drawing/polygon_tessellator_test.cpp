// Triangulation of polygons with holes: covered area, facing, holes left
// open, for the direct fan, the tessellator and the banded large polygons.
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/PolygonTessellator.h"

namespace {

double signedArea(const std::vector<float>& xy, size_t i) {
  return ((xy[i + 2] - xy[i]) * (xy[i + 5] - xy[i + 1]) - (xy[i + 4] - xy[i]) * (xy[i + 3] - xy[i + 1])) / 2;
}

// Covered area; every triangle must run counter-clockwise.
double coveredArea(const std::vector<float>& xy) {
  EXPECT_EQ(xy.size() % 6, 0u);
  double sum = 0;
  for (size_t i = 0; i + 5 < xy.size(); i += 6) {
    const double a = signedArea(xy, i);
    EXPECT_GE(a, -1e-9) << "triangle " << i / 6 << " runs clockwise";
    sum += a;
  }
  return sum;
}

// How many triangles hold the point (inside or on an edge).
int coverCount(const std::vector<float>& xy, double x, double y) {
  int n = 0;
  for (size_t i = 0; i + 5 < xy.size(); i += 6) {
    bool inside = true;
    for (int k = 0; k < 3; ++k) {
      const size_t a = i + 2 * k, b = i + 2 * ((k + 1) % 3);
      inside = inside && (xy[b] - xy[a]) * (y - xy[a + 1]) - (xy[b + 1] - xy[a + 1]) * (x - xy[a]) >= -1e-9;
    }
    n += inside;
  }
  return n;
}

Contour rectangle(double x0, double y0, double x1, double y1, bool clockwise = false) {
  return clockwise ? Contour{x0, y0, x0, y1, x1, y1, x1, y0} : Contour{x0, y0, x1, y0, x1, y1, x0, y1};
}

Contour circle(double cx, double cy, double r, int n) {
  Contour c;
  for (int i = 0; i < n; ++i) {
    c.push_back(cx + r * std::cos(2 * M_PI * i / n));
    c.push_back(cy + r * std::sin(2 * M_PI * i / n));
  }
  return c;
}

struct AreaCase {
  const char* what;
  std::vector<Contour> contours;
  double area;
  double tolerance;
};

TEST(PolygonTessellator, CoversTheAreaCounterClockwise) {
  // A pentagram drawn in one stroke turns one way at every corner but is not
  // convex: its middle is covered twice, so odd winding leaves it open.
  Contour star;
  for (int i = 0; i < 5; ++i) {
    star.push_back(std::cos(M_PI / 2 + 4 * M_PI * i / 5));
    star.push_back(std::sin(M_PI / 2 + 4 * M_PI * i / 5));
  }
  const AreaCase cases[] = {
      {"convex, counter-clockwise", {rectangle(0, 0, 4, 3)}, 12, 1e-9},
      {"convex, clockwise", {rectangle(0, 0, 4, 3, true)}, 12, 1e-9},
      {"circle", {circle(1, 1, 2, 64)}, 64.0 / 2 * 4 * std::sin(2 * M_PI / 64), 1e-5},
      {"L shape", {{0, 0, 3, 0, 3, 1, 1, 1, 1, 3, 0, 3}}, 5, 1e-9},
      {"rectangle with a hole", {rectangle(0, 0, 4, 4), rectangle(1, 1, 2, 2)}, 15, 1e-9},
      {"hole drawn the same way round", {rectangle(0, 0, 4, 4), rectangle(1, 1, 3, 3)}, 12, 1e-9},
      {"repeated corner", {{0, 0, 2, 0, 2, 0, 2, 2, 0, 2}}, 4, 1e-9},
      {"too few points", {{0, 0, 1, 1}}, 0, 0},
  };
  PolygonTessellator tessellator;
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<float> xy;
    tessellator.tessellate(c.contours, xy);
    EXPECT_NEAR(coveredArea(xy), c.area, c.tolerance);
  }
  std::vector<float> xy;
  tessellator.tessellate({star}, xy);
  EXPECT_EQ(coverCount(xy, 0, 0), 0) << "the middle of the star is covered twice";
  EXPECT_EQ(coverCount(xy, 0, 0.8), 1) << "its top point once";
}

// A copper pour of the kind boards fill: a large plate with a grid of round
// clearances, the holes joined to the outline by zero-width cuts as the
// files write them, so that one contour holds many thousands of corners and
// is tessellated in bands.
TEST(PolygonTessellator, LargePolygonInBandsKeepsItsHolesAndArea) {
  const int rows = 16, columns = 16, sides = 24;
  const double pitch = 2, r = 0.5;
  Contour plate{0, 0};
  double holeArea = 0;
  for (int row = 0; row < rows; ++row) {
    const double cy = pitch / 2 + row * pitch;
    // Up the left side to the row's height, along the row round every hole
    // (clockwise) and straight back to the left side.
    plate.insert(plate.end(), {0, cy});
    for (int col = 0; col < columns; ++col) {
      const double cx = pitch / 2 + col * pitch;
      plate.insert(plate.end(), {cx - r, cy});
      for (int k = 1; k < sides; ++k) {
        const double a = M_PI - 2 * M_PI * k / sides;
        plate.insert(plate.end(), {cx + r * std::cos(a), cy + r * std::sin(a)});
      }
      plate.insert(plate.end(), {cx - r, cy});
      holeArea += sides / 2.0 * r * r * std::sin(2 * M_PI / sides);
    }
    plate.insert(plate.end(), {0, cy});
  }
  const double w = columns * pitch, h = rows * pitch;
  plate.insert(plate.end(), {0, h, w, h, w, 0});
  ASSERT_GT(plate.size() / 2, 2 * PolygonTessellator::BandVertices);

  std::vector<float> xy;
  PolygonTessellator tessellator;
  tessellator.tessellate({plate}, xy);
  EXPECT_NEAR(coveredArea(xy), w * h - holeArea, 1e-3);
  for (int row = 0; row < rows; row += 5)
    for (int col = 0; col < columns; col += 5) {
      const double cx = pitch / 2 + col * pitch, cy = pitch / 2 + row * pitch;
      EXPECT_EQ(coverCount(xy, cx + 0.1, cy + 0.05), 0) << "inside hole " << row << "," << col;
      EXPECT_EQ(coverCount(xy, cx + pitch / 2 - 0.05, cy + 0.37), 1) << "between holes " << row << "," << col;
    }
}

}  // namespace
