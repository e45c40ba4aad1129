/*
 * Keeps running bounds of points and the shoelace area of rings, used by the text layouts.
 */
#include "text/TextShapes.h"

#include <algorithm>

namespace text {

void Box::add(Point p) {
  // The first point sets all four bounds, so the default zeros never pull the box towards the
  // origin.
  if (empty) {
    minX = maxX = p.x;
    minY = maxY = p.y;
    empty = false;
    return;
  }
  minX = std::min(minX, p.x);
  maxX = std::max(maxX, p.x);
  minY = std::min(minY, p.y);
  maxY = std::max(maxY, p.y);
}

void Box::add(const Box& other) {
  if (other.empty) return;
  add(Point{other.minX, other.minY});
  add(Point{other.maxX, other.maxY});
}

Box boundsOf(const std::vector<Polyline>& lines) {
  Box box;
  for (const auto& line : lines)
    for (const auto& p : line) box.add(p);
  return box;
}

Box boundsOf(const std::vector<Polygon>& polygons) {
  Box box;
  for (const auto& polygon : polygons)
    for (const auto& p : polygon.outline) box.add(p);
  return box;
}

double signedArea2(const Contour& ring) {
  double sum = 0;
  // Example: (0,0), (1,0), (1,1), (0,1) gives 2; the last point pairs with the first, and an empty
  // ring gives 0.
  for (size_t i = 0, n = ring.size(); i < n; ++i) {
    const Point& a = ring[i];
    const Point& b = ring[(i + 1) % n];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

}  // namespace text
