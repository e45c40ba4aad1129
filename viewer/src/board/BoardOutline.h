#pragma once
// The outline of a board's model as it is drawn and framed: the Edge.Cuts
// strokes of the board and of its parts (arcs, circles and curves in
// straight pieces) chained into loops, and once there is an outline, a loop
// for every hole drilled through the board without copper.

#include <vector>

#include "kicad/OutlineChains.h"
#include "pcb/Board.h"

// The loops, the largest closed one (the board) first, in millimetres.
std::vector<kicad::OutlineLoop> boardOutlineLoops(const pcb::Board& board);

// The widest Edge.Cuts stroke of the board and its parts, 0.1 mm if none.
double boardOutlineWidth(const pcb::Board& board);

// A point of the outline on the grid of file units, y upwards as the scene
// has it: an XML board's outline comes back exactly as its records hold it.
struct OutlinePoint {
  long long x = 0, y = 0;
};

// Every point of the outline's loops (none without an outline).
std::vector<OutlinePoint> boardOutlinePoints(const pcb::Board& board);

// The box around the outline's points.
struct OutlineBox {
  bool known = false;  // false without an outline
  long long minX = 0, minY = 0, maxX = 0, maxY = 0;
};
OutlineBox boardOutlineBox(const pcb::Board& board);
