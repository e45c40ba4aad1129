// Curves of the look get as many segments as the curve tolerance needs: a
// large circle, arc or pen end stays within it of the true curve and a small
// one takes few points.
#include <gtest/gtest.h>

#include <cmath>

#include "look/Areas.h"
#include "look/Outlines.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Largest distance of a chord's middle from the circle about centre of radius r.
double worstChordGap(const std::vector<pcb::Point>& points, pcb::Point centre, double r, bool closed) {
  double worst = 0;
  const size_t n = points.size();
  for (size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
    const pcb::Point& a = points[i];
    const pcb::Point& b = points[(i + 1) % n];
    const double mx = (a.X + b.X) / 2 - centre.X, my = (a.Y + b.Y) / 2 - centre.Y;
    worst = std::max(worst, r - std::hypot(mx, my));
  }
  return worst;
}

TEST(LookCurves, CirclesAndArcsStayWithinTheToleranceWithFewPointsWhenSmall) {
  const struct {
    const char* name;
    double radius;
    size_t most;  // points a curve of that size needs at most
  } cases[] = {
      {"via ring", 0.4, 30},
      {"track end", 0.1, 16},
      {"hair line", 0.01, 8},
      {"mounting hole", 3, 80},
      {"board corner", 40, 300},
  };
  const double tolerance = look::kCurveToleranceMm;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const pcb::Point centre{5, 7};
    const std::vector<pcb::Point> ring = look::circle(centre, c.radius);
    EXPECT_LE(worstChordGap(ring, centre, c.radius, true), tolerance * 1.0001);
    EXPECT_LE(ring.size(), c.most);
    EXPECT_GE(ring.size(), 8u);
    // A quarter arc through its middle.
    const pcb::Point start{centre.X + c.radius, centre.Y}, end{centre.X, centre.Y + c.radius};
    const pcb::Point mid{centre.X + c.radius * std::cos(kPi / 4), centre.Y + c.radius * std::sin(kPi / 4)};
    const std::vector<pcb::Point> arc = look::arcLine(start, mid, end);
    EXPECT_LE(worstChordGap(arc, centre, c.radius, false), tolerance * 1.0001);
    EXPECT_LE(arc.size(), c.most / 4 + 2);
    ASSERT_GE(arc.size(), 3u);
    EXPECT_NEAR(arc.front().X, start.X, 1e-9);
    EXPECT_NEAR(arc.back().Y, end.Y, 1e-9);
    // A pen stroke's round ends.
    const std::vector<pcb::Point> stroke = look::strokeOutline({0, 0}, {10, 0}, 2 * c.radius);
    EXPECT_LE(worstChordGap(std::vector<pcb::Point>(stroke.begin() + long(stroke.size() / 2), stroke.end()), {0, 0},
                            c.radius, false),
              tolerance * 1.0001);
    EXPECT_LE(stroke.size(), c.most + 4);
  }
}

TEST(LookCurves, BezierCurvesFollowTheirBend) {
  // A straight one needs a single step; a bent one stays near the true curve.
  EXPECT_EQ(look::curveLine({0, 0}, {1, 0}, {2, 0}, {3, 0}).size(), 2u);
  const pcb::Point p0{0, 0}, p1{0, 10}, p2{10, 10}, p3{10, 0};
  const std::vector<pcb::Point> line = look::curveLine(p0, p1, p2, p3);
  auto at = [&](double t) {
    const double u = 1 - t;
    return pcb::Point{3 * u * u * t * p1.X + 3 * u * t * t * p2.X + t * t * t * p3.X,
                      3 * u * u * t * p1.Y + 3 * u * t * t * p2.Y + t * t * t * p3.Y};
  };
  const size_t n = line.size() - 1;
  double worst = 0;
  for (size_t i = 0; i < n; ++i) {
    // The curve's point halfway between two of the line's, against the chord.
    const pcb::Point m = at((i + 0.5) / double(n)), a = line[i], b = line[i + 1];
    const double cross = (b.X - a.X) * (m.Y - a.Y) - (b.Y - a.Y) * (m.X - a.X);
    worst = std::max(worst, std::fabs(cross) / std::hypot(b.X - a.X, b.Y - a.Y));
  }
  EXPECT_LE(worst, look::kCurveToleranceMm);
  EXPECT_LT(n, 200u);
}

}  // namespace
