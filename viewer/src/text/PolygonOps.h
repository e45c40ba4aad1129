#pragma once
// Boolean operations on text shapes (through the Clipper library), in mm.

#include <vector>

#include "text/TextShapes.h"

namespace text {

// The area covered by rings filled with the non-zero rule (TrueType and CFF
// outlines alike), as polygons with holes.
std::vector<Polygon> fillNonZero(const std::vector<Contour>& rings);

// The union of polygons with holes, whichever way their rings turn.
std::vector<Polygon> unite(const std::vector<Polygon>& polygons);

// The area of open polylines drawn with a round pen of width `penWidth`.
std::vector<Polygon> thickenStrokes(const std::vector<Polyline>& lines, double penWidth);

// The polygons grown outwards by `delta` mm (rounded corners).
std::vector<Polygon> grow(const std::vector<Polygon>& polygons, double delta);

// `area` with `cut` taken away.
std::vector<Polygon> subtract(const std::vector<Polygon>& area, const std::vector<Polygon>& cut);

}  // namespace text
