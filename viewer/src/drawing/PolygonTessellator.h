#pragma once
// Triangulation of plane polygons with holes (odd winding rule). A single
// convex contour is fanned out directly; everything else goes through the
// GLU tessellator (which needs no GL context), large polygons band by band:
// its sweep is slow when many edges are active at a time.

#include <cstddef>
#include <memory>
#include <vector>

// A closed contour: x, y pairs.
using Contour = std::vector<double>;

class PolygonTessellator {
 public:
  PolygonTessellator();
  ~PolygonTessellator();
  PolygonTessellator(const PolygonTessellator&) = delete;
  PolygonTessellator& operator=(const PolygonTessellator&) = delete;

  // Appends to xy the triangles covering contours under the odd winding rule
  // (a contour inside another is a hole), two floats a vertex, each triangle
  // counter-clockwise.
  void tessellate(const std::vector<Contour>& contours, std::vector<float>& xy);

  // Polygons with more vertices than this are cut into horizontal bands
  // (halved again and again) that are tessellated one by one.
  static constexpr size_t BandVertices = 1024;

  struct Glu;  // the GLU tessellator and what its callbacks write to

 private:
  void throughGlu(const std::vector<Contour>& contours, std::vector<float>& xy);
  void inBands(const std::vector<Contour>& contours, size_t vertices, std::vector<float>& xy, int depth);

  std::unique_ptr<Glu> State;
};

// Convenience for a single polygon: a tessellator of its own.
void tessellateContours(const std::vector<Contour>& contours, std::vector<float>& xy);
