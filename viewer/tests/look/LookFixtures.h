#pragma once
// Small KiCad boards for the look's tests, and measures of the areas it
// gives.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kicad/KicadBoardReader.h"
#include "look/BoardLook.h"

namespace lookfixture {

// A 20 x 20 mm board of four copper layers with `setup` inside its setup
// and `items` after its outline.
inline pcb::Board board(const std::string& setup, const std::string& items) {
  const std::string text = R"((kicad_pcb (version 20240108) (generator "pcbnew")
  (general (thickness 1.6))
  (layers (0 "F.Cu" signal) (1 "In1.Cu" signal) (2 "In2.Cu" signal) (31 "B.Cu" signal)
    (36 "B.SilkS" user "B.Silkscreen") (37 "F.SilkS" user "F.Silkscreen")
    (38 "B.Mask" user) (39 "F.Mask" user) (44 "Edge.Cuts" user))
  (setup )" + setup + R"()
  (gr_rect (start 0 0) (end 20 20) (layer "Edge.Cuts") (stroke (width 0.1) (type solid)))
  )" + items + "\n)";
  kicad::ReadResult result = kicad::readBoard(text);
  EXPECT_TRUE(result.Ok) << result.Message;
  return std::move(result.Data);
}

inline double ringArea(const text::Contour& ring) { return std::fabs(text::signedArea2(ring)) / 2; }

// Square millimetres covered.
inline double area(const std::vector<look::Polygon>& polygons) {
  double sum = 0;
  for (const look::Polygon& p : polygons) {
    sum += ringArea(p.outline);
    for (const text::Contour& hole : p.holes) sum -= ringArea(hole);
  }
  return sum;
}

inline bool inside(const text::Contour& ring, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const text::Point a = ring[i], b = ring[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Whether the point lies in the area (inside an outline and none of its holes).
inline bool covers(const std::vector<look::Polygon>& polygons, double x, double y) {
  for (const look::Polygon& p : polygons) {
    if (!inside(p.outline, x, y)) continue;
    bool inHole = false;
    for (const text::Contour& hole : p.holes) inHole = inHole || inside(hole, x, y);
    if (!inHole) return true;
  }
  return false;
}

inline text::Box bounds(const std::vector<look::Polygon>& polygons) { return text::boundsOf(polygons); }

}  // namespace lookfixture
