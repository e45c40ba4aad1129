#include "kicad/KicadLayers.h"

#include <charconv>
#include <string>

namespace kicad {

namespace {

struct NamedLayer {
  std::string_view Name;
  int Id;
};

// Both the short names of KiCad 5/6 and the long names of later versions.
constexpr NamedLayer Named[] = {
    {"F.Cu", FrontCopper},         {"B.Cu", BackCopper},
    {"F.SilkS", FrontSilk},        {"B.SilkS", BackSilk},
    {"F.Silkscreen", FrontSilk},   {"B.Silkscreen", BackSilk},
    {"F.Mask", FrontMask},         {"B.Mask", BackMask},
    {"F.Paste", FrontPaste},       {"B.Paste", BackPaste},
    {"F.Adhes", FrontAdhesive},    {"B.Adhes", BackAdhesive},
    {"F.Adhesive", FrontAdhesive}, {"B.Adhesive", BackAdhesive},
    {"F.Fab", FrontFab},           {"B.Fab", BackFab},
    {"F.CrtYd", FrontCourtyard},   {"B.CrtYd", BackCourtyard},
    {"F.Courtyard", FrontCourtyard}, {"B.Courtyard", BackCourtyard},
    {"Edge.Cuts", EdgeCuts},       {"Margin", Margin},
    {"Dwgs.User", UserDrawings},   {"User.Drawings", UserDrawings},
    {"Cmts.User", UserComments},   {"User.Comments", UserComments},
    {"Eco1.User", UserEco1},       {"User.Eco1", UserEco1},
    {"Eco2.User", UserEco2},       {"User.Eco2", UserEco2},
};

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

int layerByName(std::string_view name) {
  for (const NamedLayer& layer : Named)
    if (layer.Name == name) return layer.Id;
  if (name.size() > 5 && name.substr(0, 2) == "In" && endsWith(name, ".Cu")) {
    int number = 0;
    const char* first = name.data() + 2;
    const char* last = name.data() + name.size() - 3;
    const auto result = std::from_chars(first, last, number);
    if (result.ec == std::errc() && result.ptr == last && number >= 1 && number <= 30) return number;
    return NoLayer;
  }
  if (endsWith(name, ".Cu") || name.find('*') != std::string_view::npos) return NoLayer;
  return UserOther;
}

std::string canonicalLayerName(int layer) {
  if (layer == FrontCopper) return "F.Cu";
  if (layer == BackCopper) return "B.Cu";
  if (isCopper(layer)) return "In" + std::to_string(layer) + ".Cu";
  for (const NamedLayer& named : Named)
    if (named.Id == layer) return std::string(named.Name);
  return {};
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
