#pragma once
// The outlines of KiCad's pad shapes and of the round shapes they are made
// of, in millimetres about their own centre (y downwards), each curve cut
// into chords within the curve tolerance.

#include <vector>

#include "pcb/Parts.h"

namespace kicad {

// A circle as a ring, fine enough for its size.
std::vector<pcb::Point> circle(pcb::Point centre, double radius);
// A w x h rectangle about the origin with rounded corners of radius r and
// the flagged corners (pcb::Pad's corner flags) cut by c.
std::vector<pcb::Point> roundedRect(double w, double h, double r, double c, unsigned chamfered);
// A w x h slot (a rectangle with half-round ends) about the origin.
std::vector<pcb::Point> stadium(double w, double h);

// The outline of a pad of that form and the pad's size, unrotated (for a
// custom pad, form is its anchor's).
std::vector<pcb::Point> padShape(pcb::Pad::Form form, const pcb::Pad& pad);
// The outline of the pad's own shape (a custom pad's anchor, without its
// primitives).
std::vector<pcb::Point> padOutline(const pcb::Pad& pad);

}  // namespace kicad
