#pragma once
// Plain geometry of texts, in millimetres, in the frame of the board file
// (x to the right, y downwards, as KiCad writes coordinates).

#include <vector>

namespace text {

struct Point {
  double x = 0;
  double y = 0;
};

// An open run of points drawn with a round pen.
using Polyline = std::vector<Point>;
// A closed ring of points (the last point is not repeated).
using Contour = std::vector<Point>;

// A filled area: one outer contour and the holes inside it.
struct Polygon {
  Contour outline;
  std::vector<Contour> holes;
};

struct Box {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool empty = true;

  void add(Point p);
  void add(const Box& other);
  double width() const { return empty ? 0 : maxX - minX; }
  double height() const { return empty ? 0 : maxY - minY; }
};

Box boundsOf(const std::vector<Polyline>& lines);
Box boundsOf(const std::vector<Polygon>& polygons);

// Twice the signed area of a ring (positive when its points turn from +x
// towards +y).
double signedArea2(const Contour& ring);

}  // namespace text
