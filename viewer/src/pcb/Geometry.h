#pragma once
// Points and drawn shapes of the board model, in millimetres with x to the
// right and y downwards (as board files write them), angles in degrees
// counter-clockwise as seen from the front.

#include <vector>

#include "pcb/Layers.h"

namespace pcb {

struct Point {
  double X = 0, Y = 0;
};

struct Vector3d {
  double X = 0, Y = 0, Z = 0;
};

// A closed contour; a polygon with holes is its outline followed by them.
using Contour = std::vector<Point>;

// A drawn shape: a board graphic, a part's graphic or a custom pad primitive.
struct Shape {
  enum Kind { Line, Arc, Circle, Rect, Polygon, Curve } Type = Line;
  int Layer = NoLayer;
  double Width = 0;
  bool Filled = false;
  Point Start;  // Line, Arc, Rect: first corner or end; Circle: centre; Curve: first point
  Point Mid;    // Arc: a point on the arc between Start and End
  Point End;    // Line, Arc, Rect: other end; Circle: a point on the circle
  // Polygon: the corners (arcs inside polygons already split into points);
  // Curve: the four Bézier control points.
  std::vector<Point> Points;
};

}  // namespace pcb
