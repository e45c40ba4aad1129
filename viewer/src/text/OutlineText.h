#pragma once
// Texts in a TrueType face laid out as filled polygons on the board.

#include <string>
#include <vector>

#include "text/OutlineFont.h"
#include "text/TextItem.h"
#include "text/TextPlacement.h"

namespace text {

struct OutlineText {
  // Filled areas in mm in the board's frame, holes cut (the inside of an 'O').
  std::vector<Polygon> polygons;
  // The lines' boxes (advances from baseline to capital height) as corners
  // on the board.
  std::vector<Point> box;
};

// Lays out `shown` in `font` as KiCad places texts: the capital height is
// the style's height (width likewise across), with the same anchors,
// interline, markup, mirror and angle as stroke texts. Italic slants a face that is
// not italic itself; bold thickens a face that is not bold itself.
OutlineText outlineText(const std::string& shown, Point position, const TextStyle& style, const OutlineFont& font,
                        const FontMetrics& metrics = kKicadMetrics);

// The render cache KiCad 7+ stores with a TrueType text: its polygons are
// already placed, so they are taken as they are, only made into clean
// polygons with holes.
std::vector<Polygon> renderCachePolygons(const std::vector<Polygon>& cache);

}  // namespace text
