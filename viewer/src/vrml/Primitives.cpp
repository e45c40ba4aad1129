#include "vrml/Primitives.h"

#include <cmath>

namespace vrml {

namespace {

constexpr double Pi = 3.14159265358979323846;

struct Point {
  float P[3];
  float N[3];
};

MeshWriter::Corner corner(const Point& p) { return {p.P, p.N, nullptr}; }

MeshWriter writerFor(const PrimitiveTarget& target, size_t triangles) {
  target.Work.vertices(3 * triangles, target.Line);
  MeshWriter writer(target.Transform, true, target.Surface, false);
  writer.reserve(triangles);
  return writer;
}

// The point at angle a (radians, counter-clockwise about y seen from above,
// 0 on +z) and radius r at height y, with normal (nx, ny, nz) turned with it.
Point around(double a, double r, double y, double ny, double nr) {
  const double s = std::sin(a), c = std::cos(a);
  return {{float(r * s), float(y), float(r * c)}, {float(nr * s), float(ny), float(nr * c)}};
}

}  // namespace

void writeBox(const double size[3], const PrimitiveTarget& target) {
  const double half[3] = {std::fabs(size[0]) / 2, std::fabs(size[1]) / 2, std::fabs(size[2]) / 2};
  if (half[0] <= 0 || half[1] <= 0 || half[2] <= 0) return;
  MeshWriter writer = writerFor(target, 12);
  for (int axis = 0; axis < 3; ++axis) {
    // u, v and the axis are right-handed, so (-,-) (+,-) (+,+) (-,+) runs
    // counter-clockwise seen from the + side.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (int sign : {1, -1}) {
      Point p[4];
      const int su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; ++k) {
        p[k].P[axis] = float(sign * half[axis]);
        p[k].P[u] = float(su[k] * half[u]);
        p[k].P[v] = float(sv[k] * sign * half[v]);  // mirrored on the - side
        p[k].N[axis] = float(sign);
        p[k].N[u] = p[k].N[v] = 0;
      }
      writer.triangle(corner(p[0]), corner(p[1]), corner(p[2]));
      writer.triangle(corner(p[0]), corner(p[2]), corner(p[3]));
    }
  }
  writer.finish(target.Out);
}

void writeCylinder(double radius, double height, bool side, bool top, bool bottom, const PrimitiveTarget& target) {
  const double r = std::fabs(radius), h = std::fabs(height) / 2;
  if (r <= 0 || (h <= 0 && side)) side = false;
  if (r <= 0 || (!side && !top && !bottom)) return;
  const int n = RoundSegments;
  MeshWriter writer = writerFor(target, size_t(n) * ((side ? 2 : 0) + (top ? 1 : 0) + (bottom ? 1 : 0)));
  const Point topCentre{{0, float(h), 0}, {0, 1, 0}}, bottomCentre{{0, float(-h), 0}, {0, -1, 0}};
  for (int k = 0; k < n; ++k) {
    const double a0 = 2 * Pi * k / n, a1 = 2 * Pi * (k + 1) / n;
    if (side) {
      const Point b0 = around(a0, r, -h, 0, 1), b1 = around(a1, r, -h, 0, 1);
      const Point t0 = around(a0, r, h, 0, 1), t1 = around(a1, r, h, 0, 1);
      writer.triangle(corner(b0), corner(b1), corner(t1));
      writer.triangle(corner(b0), corner(t1), corner(t0));
    }
    if (top) writer.triangle(corner(topCentre), corner(around(a0, r, h, 1, 0)), corner(around(a1, r, h, 1, 0)));
    if (bottom)
      writer.triangle(corner(bottomCentre), corner(around(a1, r, -h, -1, 0)), corner(around(a0, r, -h, -1, 0)));
  }
  writer.finish(target.Out);
}

void writeCone(double bottomRadius, double height, bool side, bool bottom, const PrimitiveTarget& target) {
  const double r = std::fabs(bottomRadius), h = std::fabs(height) / 2;
  if (r <= 0 || (!side && !bottom)) return;
  const int n = RoundSegments;
  MeshWriter writer = writerFor(target, size_t(n) * ((side ? 1 : 0) + (bottom ? 1 : 0)));
  // The side's normal leans up by the slope: (2h, r) across and up, scaled.
  const double length = std::sqrt(4 * h * h + r * r);
  const double ny = r / length, nr = 2 * h / length;
  const Point bottomCentre{{0, float(-h), 0}, {0, -1, 0}};
  for (int k = 0; k < n; ++k) {
    const double a0 = 2 * Pi * k / n, a1 = 2 * Pi * (k + 1) / n;
    if (side) {
      // The apex takes the normal half-way round its triangle.
      const Point apex = around((a0 + a1) / 2, 0, h, ny, nr);
      writer.triangle(corner(around(a0, r, -h, ny, nr)), corner(around(a1, r, -h, ny, nr)), corner(apex));
    }
    if (bottom)
      writer.triangle(corner(bottomCentre), corner(around(a1, r, -h, -1, 0)), corner(around(a0, r, -h, -1, 0)));
  }
  writer.finish(target.Out);
}

void writeSphere(double radius, const PrimitiveTarget& target) {
  const double r = std::fabs(radius);
  if (r <= 0) return;
  const int n = RoundSegments, rings = SphereRings;
  MeshWriter writer = writerFor(target, size_t(2) * n * (rings - 1));
  // Ring j at polar angle pi j / rings from +y; its points at angle a.
  auto point = [&](int j, int k) {
    const double polar = Pi * j / rings, across = std::sin(polar), up = std::cos(polar);
    return around(2 * Pi * k / n, r * across, r * up, up, across);
  };
  for (int j = 0; j < rings; ++j)
    for (int k = 0; k < n; ++k) {
      const Point a = point(j, k), b = point(j + 1, k), c = point(j + 1, k + 1), d = point(j, k + 1);
      if (j > 0) writer.triangle(corner(a), corner(c), corner(d));  // a and d meet at the top pole
      if (j + 1 < rings) writer.triangle(corner(a), corner(b), corner(c));  // b and c meet at the bottom one
    }
  writer.finish(target.Out);
}

}  // namespace vrml
