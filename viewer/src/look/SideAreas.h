#pragma once
// The areas of one outer side worked out from what the side gathered.

#include "look/Areas.h"
#include "look/BoardLook.h"

namespace look {

// What one side gathers before the areas are worked out.
struct SideAreas {
  AreaBuilder Copper, Openings, Silk;
  AreaBuilder BareCopper;  // copper wholly inside an opening of its own (pads, open vias): never covered
  AreaBuilder MaskHoles;  // holes the mask does not cover on the side
};

// Fills the side's mask, openings, covered and exposed copper and silk
// (not its colours) from what it gathered, the board's outline (empty when
// it has none) and every hole's ring.
void workOutSide(const SideAreas& areas, const Paths& outline, const Paths& holes, Side& side);

}  // namespace look
