#pragma once
// Chains the separate strokes of a board outline (lines, arcs, curves drawn
// in any order and direction) into loops.

#include <vector>

#include "pcb/Board.h"

namespace kicad {

struct OutlineLoop {
  std::vector<pcb::Point> Points;  // a closed loop does not repeat its first point
  bool Closed = false;
  double Area = 0;            // absolute enclosed area, closed loops only
};

// Joins pieces whose ends lie within tolerance of each other, reversing
// pieces as needed. Closed loops come first, largest first (the board, then
// its cut-outs), then the chains that did not close.
std::vector<OutlineLoop> chainOutline(const std::vector<std::vector<pcb::Point>>& pieces, double tolerance);

}  // namespace kicad
