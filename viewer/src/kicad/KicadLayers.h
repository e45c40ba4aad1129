#pragma once
// KiCad's layers by name. Files number their layers differently from version
// to version, so objects refer to layers by name, mapped here onto one fixed
// numbering of our own: copper 0 (front) to 31 (back), technical layers after.

#include <cstdint>
#include <string_view>

namespace kicad {

enum Layer : int {
  FrontCopper = 0,   // inner copper layers In1..In30 are 1..30
  BackCopper = 31,
  FrontSilk = 32, BackSilk, FrontMask, BackMask, FrontPaste, BackPaste, FrontAdhesive,
  BackAdhesive, FrontFab, BackFab, FrontCourtyard, BackCourtyard, EdgeCuts, Margin,
  UserDrawings, UserComments, UserEco1, UserEco2,
  UserOther,         // User.1 .. User.N and any other non-copper layer name
  NoLayer = 63,
};

// A set of layers, bit N for layer N.
using LayerSet = uint64_t;
constexpr LayerSet layerBit(int layer) { return LayerSet(1) << layer; }
constexpr LayerSet AllCopper = 0xffffffffull;

inline bool isCopper(int layer) { return layer >= FrontCopper && layer <= BackCopper; }

// The layer a name stands for: canonical names of every version ("F.SilkS"
// and "F.Silkscreen", "In7.Cu", "Edge.Cuts"); UserOther for other non-copper
// names, NoLayer for a name ending in ".Cu" that is no copper layer and for
// wildcards.
int layerByName(std::string_view name);

// The canonical name of a layer of our numbering ("F.Cu", "In7.Cu",
// "B.Mask"); empty for UserOther and NoLayer.
std::string canonicalLayerName(int layer);

// The copper layer a KiCad 5 to 8 file numbers `ordinal` in its layer table
// (0 front, 1..30 inner, 31 back), or NoLayer. KiCad 5 wrote the user's own
// name for a renamed copper layer, so its number is all that identifies it.
int copperLayerByOrdinal(long ordinal);

// The layers a pad's layer entry stands for: a name, or a wildcard such as
// "*.Cu", "F&B.Cu", "*.Mask", "*.SilkS". copperMask limits "*.Cu" to the
// board's copper layers.
LayerSet layersByPattern(std::string_view pattern, LayerSet copperMask);

}  // namespace kicad
