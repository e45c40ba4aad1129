/*
 * Rotation about the origin, plus the signed distance and bounding box of the two copper shapes
 * that the router checks clearance against.
 */
#include "Geometry.h"

#include <algorithm>
#include <cmath>

namespace {
const double kPi = 3.14159265358979323846;
}

// Positive angles turn counter-clockwise: (1, 0) turned by 90 gives about (0, 1).
Point2 rotated(const Point2& p, double angle) {
  const double a = angle * kPi / 180, c = std::cos(a), s = std::sin(a);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

double CopperShape::distance(const Point2& p) const {
  if (kind == kCapsule) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // Projects p onto a-b and clamps the result to the segment. A zero-length segment uses a, so
    // the capsule is a circle.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    const double ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey) - radius;
  }
  // Box test in the rectangle's own frame: halfX 2, halfY 1 and local p (3, 0) give qx 1 and a
  // distance of 1. Inside the box, the result is the larger of the two negative q values.
  const Point2 local = rotated({p.x - centre.x, p.y - centre.y}, -angle);
  const double qx = std::fabs(local.x) - halfX, qy = std::fabs(local.y) - halfY;
  const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0);
}

void CopperShape::bounds(Point2& lo, Point2& hi) const {
  if (kind == kCapsule) {
    lo = {std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius};
    hi = {std::max(a.x, b.x) + radius, std::max(a.y, b.y) + radius};
    return;
  }
  // The circumradius covers the rectangle at any angle, so this box can be larger than the turned
  // rectangle itself.
  const double r = std::sqrt(halfX * halfX + halfY * halfY);
  lo = {centre.x - r, centre.y - r};
  hi = {centre.x + r, centre.y + r};
}

CopperShape CopperShape::capsule(const Point2& a, const Point2& b, double radius, int layers) {
  CopperShape s;
  s.kind = kCapsule;
  s.a = a;
  s.b = b;
  s.radius = radius;
  s.layers = layers;
  return s;
}

CopperShape CopperShape::rectangle(const Point2& centre, double halfX, double halfY, double angle,
                                   int layers) {
  CopperShape s;
  s.kind = kRectangle;
  s.centre = centre;
  s.halfX = halfX;
  s.halfY = halfY;
  s.angle = angle;
  s.layers = layers;
  return s;
}
