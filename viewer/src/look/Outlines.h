#pragma once
// Outlines of pads, holes and drawn shapes in millimetres, placed on the
// board and added to an area.

#include <vector>

#include "kicad/PadShapes.h"
#include "look/Areas.h"
#include "pcb/Copper.h"
#include "pcb/Parts.h"

namespace look {

// A placement: turn by Angle degrees (counter-clockwise as seen from the
// front), then move to At.
struct Frame {
  pcb::Point At;
  double Angle = 0;
  pcb::Point operator()(pcb::Point p) const;
  std::vector<pcb::Point> operator()(std::vector<pcb::Point> points) const;
};

// Circles, rounded rectangles and slots (see PadShapes.h).
using kicad::circle;
using kicad::roundedRect;
using kicad::stadium;

// A pad's copper in the pad's own frame (drill offset applied), custom
// primitives included.
void addPadCopper(AreaBuilder& out, const pcb::Pad& pad, const Frame& padFrame);
// Where a pad lies on the board: its part's placement with its own.
Frame padFrame(const pcb::Pad& pad, const pcb::Part& part);

// A drawn shape: its filled area and its stroke, placed by frame.
void addShape(AreaBuilder& out, const pcb::Shape& shape, const Frame& frame);

// A straight stroke of a round pen from a to b: a slot with half-round
// ends (a dot when a and b meet), its ends as fine as a circle's.
std::vector<pcb::Point> strokeOutline(pcb::Point a, pcb::Point b, double width);

// An arc from start through mid to end, and a Bezier curve, as runs of
// points as fine as the curve tolerance needs.
std::vector<pcb::Point> arcLine(pcb::Point start, pcb::Point mid, pcb::Point end);
std::vector<pcb::Point> curveLine(pcb::Point p0, pcb::Point p1, pcb::Point p2, pcb::Point p3);

// A via's copper ring (outline only; the drill is not cut out).
std::vector<pcb::Point> viaOutline(const pcb::Via& via);

// The hole of that drill (a slot when oval), centred at the frame's origin.
Path holePath(pcb::Point drill, bool oval, const Frame& frame);

}  // namespace look
