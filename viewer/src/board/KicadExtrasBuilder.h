#pragma once
// The extras of a KiCad board: its thickness, copper depths and the bodies
// derived from its footprints to stand in for models that cannot be shown.

#include <vector>

#include "board/BoardExtras.h"
#include "pcb/Board.h"

// The body derived from a footprint, to stand in for a model it names but
// that cannot be shown: its fabrication outline's box (else the courtyard's,
// else the pads'), as tall as its kind (SMD chip, SMD IC, through-hole part)
// and dark for ICs, light for passives. Nothing stands for a footprint that
// names no model to show, or that has holes only.
PartBody derivedBody(const pcb::Part& footprint);

// Everything the board adds to the board objects.
BoardExtras buildKicadExtras(const pcb::Board& board);
