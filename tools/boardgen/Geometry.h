#pragma once
// Copper shapes in board millimetres, for keeping the routed tracks clear of
// everything that belongs to other nets.
#include "BoardPlan.h"

enum LayerMask { kTopLayer = 1, kBottomLayer = 2, kBothLayers = 3 };

struct CopperShape {
  enum Kind { kCapsule, kRectangle } kind = kCapsule;
  int layers = kBothLayers;
  // Capsule: the points within radius of the segment a-b (a circle when a == b).
  Point2 a, b;
  double radius = 0;
  // Rectangle: centre, half sizes along its own axes, turned by angle degrees.
  Point2 centre;
  double halfX = 0, halfY = 0, angle = 0;

  // Distance from p to the shape's edge; zero or negative inside.
  double distance(const Point2& p) const;
  // Bounding box of the shape.
  void bounds(Point2& lo, Point2& hi) const;

  static CopperShape capsule(const Point2& a, const Point2& b, double radius, int layers);
  static CopperShape rectangle(const Point2& centre, double halfX, double halfY, double angle,
                               int layers);
};

// p turned by angle degrees about the origin.
Point2 rotated(const Point2& p, double angle);
