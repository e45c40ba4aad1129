#pragma once
// The layers of a board by role, in one fixed numbering: copper 0 (front) to
// 31 (back), the technical layers after. Boards name their layers in their
// own ways; their readers map those names onto these roles.

#include <cstdint>
#include <string>
#include <string_view>

namespace pcb {

enum Layer : int {
  FrontCopper = 0,  // inner copper layers In1..In30 are 1..30
  BackCopper = 31,
  FrontSilk = 32, BackSilk, FrontMask, BackMask, FrontPaste, BackPaste, FrontAdhesive,
  BackAdhesive, FrontFab, BackFab, FrontCourtyard, BackCourtyard, EdgeCuts, Margin,
  UserDrawings, UserComments, UserEco1, UserEco2,
  UserOther,  // User.1 .. User.N and any other non-copper layer
  NoLayer = 63,
};

// A set of layers, bit N for layer N.
using LayerSet = uint64_t;
constexpr LayerSet layerBit(int layer) { return LayerSet(1) << layer; }
constexpr LayerSet AllCopper = 0xffffffffull;

inline bool isCopper(int layer) { return layer >= FrontCopper && layer <= BackCopper; }
inline bool isBackLayer(int layer) {
  return layer == BackCopper || (layer >= FrontSilk && layer <= BackCourtyard && (layer - FrontSilk) % 2 == 1);
}

// The role's name: "F.Cu", "In7.Cu", "B.Mask", "F.SilkS", "Edge.Cuts"; empty
// for UserOther and NoLayer.
std::string canonicalLayerName(int layer);

// The layer whose canonical name is `name`, else NoLayer.
int layerByCanonicalName(std::string_view name);

// One layer of a board's own layer table.
struct LayerInfo {
  int Id = NoLayer;     // its role
  int Ordinal = 0;      // the file's number
  std::string Name;     // the canonical name items use
  std::string Type;     // signal, power, mixed, jumper, user
  std::string UserName; // the name its user gave it, empty when none
  int Colour = -1;      // a palette colour the board gives the layer (0-15), -1 when none
};

}  // namespace pcb
