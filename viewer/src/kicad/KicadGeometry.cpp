#include "kicad/KicadGeometry.h"

#include <algorithm>
#include <cmath>

namespace kicad {

using namespace pcb;

namespace {
constexpr double Pi = 3.14159265358979323846;
}

int curveSegments(double radius, double sweep, int fewest) {
  if (!(radius > kCurveToleranceMm) || !std::isfinite(radius) || !std::isfinite(sweep)) return fewest;
  // A chord of angle a strays r (1 - cos(a / 2)) from its arc.
  const double step = 2 * std::acos(1 - kCurveToleranceMm / radius);
  return std::clamp(int(std::ceil(std::fabs(sweep) / step)), fewest, 1000);
}

Point rotated(Point p, double degrees) {
  if (degrees == 0) return p;
  const double a = degrees * Pi / 180;
  const double c = std::cos(a), s = std::sin(a);
  // Counter-clockwise on the screen is clockwise in y-down coordinates.
  return {p.X * c + p.Y * s, -p.X * s + p.Y * c};
}

bool circleThrough(Point a, Point b, Point c, Point& centre, double& radius) {
  const double bx = b.X - a.X, by = b.Y - a.Y, cx = c.X - a.X, cy = c.Y - a.Y;
  const double d = 2 * (bx * cy - by * cx);
  const double scale = std::max({std::fabs(bx), std::fabs(by), std::fabs(cx), std::fabs(cy), 1e-12});
  if (std::fabs(d) <= 1e-9 * scale * scale) return false;
  const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
  centre = {a.X + ux, a.Y + uy};
  radius = std::hypot(ux, uy);
  return true;
}

std::vector<Point> arcPoints(Point start, Point mid, Point end, double maxStepDegrees) {
  Point centre;
  double radius = 0;
  if (!circleThrough(start, mid, end, centre, radius)) return {start, end};
  const double a0 = std::atan2(start.Y - centre.Y, start.X - centre.X);
  double am = std::atan2(mid.Y - centre.Y, mid.X - centre.X);
  double a1 = std::atan2(end.Y - centre.Y, end.X - centre.X);
  // Unwind so that a0 -> am -> a1 runs one way.
  auto ahead = [](double from, double to) {
    double d = std::fmod(to - from, 2 * Pi);
    return d < 0 ? d + 2 * Pi : d;
  };
  double sweepAngle;
  if (ahead(a0, am) <= ahead(a0, a1))
    sweepAngle = ahead(a0, a1);
  else
    sweepAngle = ahead(a0, a1) - 2 * Pi;
  if (std::fabs(sweepAngle) < 1e-12) sweepAngle = 2 * Pi;  // start == end: a full circle
  const double step = std::max(0.1, maxStepDegrees) * Pi / 180;
  const int steps = std::clamp(static_cast<int>(std::ceil(std::fabs(sweepAngle) / step)), 1, 3600);
  std::vector<Point> points;
  points.reserve(static_cast<size_t>(steps) + 1);
  points.push_back(start);
  for (int i = 1; i < steps; ++i) {
    const double a = a0 + sweepAngle * i / steps;
    points.push_back({centre.X + radius * std::cos(a), centre.Y + radius * std::sin(a)});
  }
  points.push_back(end);
  return points;
}

Point sweep(Point centre, Point start, double degrees) {
  const double a = degrees * Pi / 180;
  const double c = std::cos(a), s = std::sin(a);
  const double dx = start.X - centre.X, dy = start.Y - centre.Y;
  return {centre.X + dx * c - dy * s, centre.Y + dx * s + dy * c};
}

std::vector<Point> bezierPoints(Point p0, Point p1, Point p2, Point p3, int steps) {
  steps = std::clamp(steps, 1, 1000);
  std::vector<Point> points;
  points.reserve(static_cast<size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps, u = 1 - t;
    const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    points.push_back({w0 * p0.X + w1 * p1.X + w2 * p2.X + w3 * p3.X,
                      w0 * p0.Y + w1 * p1.Y + w2 * p2.Y + w3 * p3.Y});
  }
  return points;
}

}  // namespace kicad
