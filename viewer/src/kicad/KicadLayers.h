#pragma once
// KiCad's layer names mapped onto the board model's layer roles. Files
// number their layers differently from version to version, so objects refer
// to layers by name.

#include <string>
#include <string_view>

#include "pcb/Layers.h"

namespace kicad {

// The layer a name stands for: canonical names of every version ("F.SilkS"
// and "F.Silkscreen", "In7.Cu", "Edge.Cuts"); UserOther for other non-copper
// names, NoLayer for a name ending in ".Cu" that is no copper layer and for
// wildcards.
int layerByName(std::string_view name);

// The copper layer a KiCad 5 to 8 file numbers `ordinal` in its layer table
// (0 front, 1..30 inner, 31 back), or NoLayer. KiCad 5 wrote the user's own
// name for a renamed copper layer, so its number is all that identifies it.
int copperLayerByOrdinal(long ordinal);

// The layers a pad's layer entry stands for: a name, or a wildcard such as
// "*.Cu", "F&B.Cu", "*.Mask", "*.SilkS". copperMask limits "*.Cu" to the
// board's copper layers.
pcb::LayerSet layersByPattern(std::string_view pattern, pcb::LayerSet copperMask);

}  // namespace kicad
