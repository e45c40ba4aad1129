#pragma once
// The areas of one outer side worked out from what the side gathered.

#include <map>
#include <string>

#include "look/Areas.h"
#include "look/BoardLook.h"

namespace look {

// What one side gathers before the areas are worked out.
struct SideAreas {
  // Copper by net. Copper of different nets does not overlap on a board
  // that passes its design checks, so each net is united on its own, which
  // is far cheaper than uniting all at once; copper of no net (graphics,
  // texts, unconnected pads) is one more group.
  struct NetCopper {
    AreaBuilder Copper;
    AreaBuilder Bare;  // copper wholly inside an opening of its own (pads, open vias): never covered
  };
  std::map<std::string, NetCopper> Nets;
  AreaBuilder Openings, Silk;
  AreaBuilder MaskHoles;  // holes the mask does not cover on the side

  AreaBuilder& copper(const std::string& net) { return Nets[net].Copper; }
};

// The outline less the cuts: cuts clear of the outline's edges are made
// holes as they are, the others cut by Clipper.
Paths cutOut(const Paths& outline, const AreaBuilder& cuts);

// Fills the side's mask, openings, covered and exposed copper and silk
// (not its colours) from what it gathered, the board's outline (empty when
// it has none) and every hole's ring.
void workOutSide(const SideAreas& areas, const Paths& outline, const Paths& holes, Side& side);

}  // namespace look
