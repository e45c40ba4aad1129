#pragma once
// Triangulation of plane polygons with holes (odd winding rule) through the
// GLU tessellator, which needs no GL context.

#include <vector>

// A closed contour: x, y pairs.
using Contour = std::vector<double>;

// Appends to xy the triangles covering contours under the odd winding rule
// (a contour inside another is a hole), two floats a vertex.
void tessellateContours(const std::vector<Contour>& contours, std::vector<float>& xy);
