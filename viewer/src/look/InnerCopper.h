#pragma once
// The copper of a board's inner layers, piece by piece, for the drawing to
// fill at each layer's depth.

#include <vector>

#include "look/BoardLook.h"

namespace look {

// Every inner copper layer the board's layer table or stack-up names, front
// to back, with its tracks, arcs, zone fills, copper graphics and texts, pads
// and via rings as separate pieces (texts left out unless `texts`).
std::vector<CopperSheet> innerCopper(const pcb::Board& board, bool texts = true);

}  // namespace look
