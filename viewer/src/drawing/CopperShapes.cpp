/*
 * Builds the thin two-sided copper shapes. Discs are fans of triangles whose corner count and
 * starting angle depend on the shape. Each vertex is divided from file units by kUnit, then turned
 * and shifted by a PlaneTransform whose shift is already in scene units. drawTwoSided then draws
 * it at the upper height and again, reversed, at the lower.
 */
#include "drawing/CopperShapes.h"

#include <cmath>

#include "drawing/LayerPalette.h"
#include "scene/ScenePrimitives.h"
#include "units/Units.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kUnit = units::kFileUnitsPerSceneUnit;  // file units per scene unit

struct DiscLayout {
  double first;  // angle of the first fan point
  int steps;     // triangles around the full turn
};

// Square starts at 45 degrees so its four points land on the corners; the default makes eight
// sides starting at 22.5 degrees.
DiscLayout discLayout(DiscShape shape) {
  switch (shape) {
    case DiscShape::Square: return {kPi / 4, 4};
    case DiscShape::Round: return {0, 32};
    default: return {kPi / 8, 8};  // octagon, long, offset
  }
}

// Sideways stretch of a fan point at angle a: the right half (cos a > 0)
// counts as even, the left half as odd.
double discOffset(DiscShape shape, double a, double stretch) {
  if (shape != DiscShape::Long && shape != DiscShape::Offset) return 0;
  // For example a = pi gives trunc(1.5) = 1, which is odd, so Long shifts that point left by
  // stretch and Offset leaves it where it is.
  const bool even = static_cast<long long>(std::trunc((a + kPi / 2) / kPi)) % 2 == 0;
  if (even) return stretch;
  return shape == DiscShape::Long ? -stretch : 0;
}

}  // namespace

void placeVertices(SceneVertex* v, int n, const PlaneTransform& t) {
  for (int k = 0; k < n; ++k) {
    const double x = v[k].x, y = v[k].y;
    v[k].x = t.x + t.c * x - t.s * y;
    v[k].y = t.y + t.s * x + t.c * y;
  }
}

// v is modified in place: it comes back reversed and with every z set to lowerZ.
void drawTwoSided(const SceneContext& context, SceneVertex* v, int n, double upperZ, double lowerZ) {
  for (int k = 0; k < n; ++k) v[k].z = upperZ;
  if (n == 3) drawTriangle(context, v); else drawQuad(context, v);
  reverseVertices(v, n);
  for (int k = 0; k < n; ++k) v[k].z = lowerZ;
  if (n == 3) drawTriangle(context, v); else drawQuad(context, v);
}

PlaneTransform PlaneTransform::placement(double X, double Y, double angleDegrees) {
  const double a = angleDegrees * kPi / 180;
  return {X / kUnit, Y / kUnit, std::cos(a), std::sin(a)};
}

void copperDisc(const SceneContext& context, DiscShape shape, double x, double y, double d, double z, double elongation,
                const PlaneTransform& place) {
  const DiscLayout layout = discLayout(shape);
  const double step = 2 * kPi / layout.steps;
  const double stretch = elongation * d / 2;
  auto point = [&](double a) {
    return SceneVertex{(x + discOffset(shape, a, stretch) + std::cos(a) * d / 2) / kUnit,
                       (y + std::sin(a) * d / 2) / kUnit, 0};
  };
  const SceneVertex centre = {x / kUnit, y / kUnit, 0};
  for (int i = 0; i < layout.steps; ++i) {
    const double a = layout.first + i * step;
    // Triangles go a + step, centre, a, and each is placed before it is drawn, so the elongation
    // offsets are turned with the rest.
    SceneVertex t[3] = {point(a + step), centre, point(a)};
    placeVertices(t, 3, place);
    drawTwoSided(context, t, 3, z + kDiscHalfThickness, z - kDiscHalfThickness);
  }
}

double wireDirection(double x1, double y1, double x2, double y2) {
  // Vertical wires are handled first to avoid dividing by zero; two equal end points give pi / 2.
  if (x1 == x2) return y1 > y2 ? 3 * kPi / 2 : kPi / 2;
  double a = std::atan((y2 - y1) / (x2 - x1));
  // atan only covers -pi/2 to pi/2. For example (0,0) to (-1,-1) gives pi/4 + pi = 5 pi/4, and
  // (0,0) to (1,-1) gives -pi/4, which is wrapped to 7 pi/4.
  if (x1 > x2) a += kPi;
  if (a < 0) a += 2 * kPi;
  return a;
}
