#include "kicad/KicadLayers.h"

#include <string>

namespace kicad {

using namespace pcb;

namespace {

struct NamedLayer {
  std::string_view Name;
  int Id;
};

// The long names of KiCad 7 and later; the short ones are the roles' own.
constexpr NamedLayer LongNames[] = {
    {"F.Silkscreen", FrontSilk},     {"B.Silkscreen", BackSilk},     {"F.Adhesive", FrontAdhesive},
    {"B.Adhesive", BackAdhesive},    {"F.Courtyard", FrontCourtyard}, {"B.Courtyard", BackCourtyard},
    {"User.Drawings", UserDrawings}, {"User.Comments", UserComments}, {"User.Eco1", UserEco1},
    {"User.Eco2", UserEco2},
};

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

int layerByName(std::string_view name) {
  const int role = layerByCanonicalName(name);
  if (role != NoLayer) return role;
  for (const NamedLayer& layer : LongNames)
    if (layer.Name == name) return layer.Id;
  if (endsWith(name, ".Cu") || name.find('*') != std::string_view::npos) return NoLayer;
  return UserOther;
}

int copperLayerByOrdinal(long ordinal) {
  if (ordinal == 0) return FrontCopper;
  if (ordinal == 31) return BackCopper;
  if (ordinal >= 1 && ordinal <= 30) return static_cast<int>(ordinal);
  return NoLayer;
}

LayerSet layersByPattern(std::string_view pattern, LayerSet copperMask) {
  if (pattern == "*.Cu") return copperMask;
  if (pattern == "F&B.Cu") return layerBit(FrontCopper) | layerBit(BackCopper);
  if (pattern.size() > 2 && (pattern.substr(0, 2) == "*." || pattern.substr(0, 4) == "F&B.")) {
    const std::string_view suffix = pattern.substr(pattern.find('.'));
    const int front = layerByName(std::string("F") .append(suffix));
    const int back = layerByName(std::string("B").append(suffix));
    LayerSet set = 0;
    if (front != NoLayer && front != UserOther) set |= layerBit(front);
    if (back != NoLayer && back != UserOther) set |= layerBit(back);
    return set;
  }
  const int layer = layerByName(pattern);
  return layer == NoLayer ? 0 : layerBit(layer);
}

}  // namespace kicad
