#include "pcb/Layers.h"

#include <charconv>

namespace pcb {

namespace {

struct RoleName {
  std::string_view Name;
  int Id;
};

constexpr RoleName Roles[] = {
    {"F.SilkS", FrontSilk},        {"B.SilkS", BackSilk},          {"F.Mask", FrontMask},
    {"B.Mask", BackMask},          {"F.Paste", FrontPaste},        {"B.Paste", BackPaste},
    {"F.Adhes", FrontAdhesive},    {"B.Adhes", BackAdhesive},      {"F.Fab", FrontFab},
    {"B.Fab", BackFab},            {"F.CrtYd", FrontCourtyard},    {"B.CrtYd", BackCourtyard},
    {"Edge.Cuts", EdgeCuts},       {"Margin", Margin},             {"Dwgs.User", UserDrawings},
    {"Cmts.User", UserComments},   {"Eco1.User", UserEco1},        {"Eco2.User", UserEco2},
};

}  // namespace

std::string canonicalLayerName(int layer) {
  if (layer == FrontCopper) return "F.Cu";
  if (layer == BackCopper) return "B.Cu";
  if (isCopper(layer)) return "In" + std::to_string(layer) + ".Cu";
  for (const RoleName& role : Roles)
    if (role.Id == layer) return std::string(role.Name);
  return {};
}

int layerByCanonicalName(std::string_view name) {
  if (name == "F.Cu") return FrontCopper;
  if (name == "B.Cu") return BackCopper;
  for (const RoleName& role : Roles)
    if (role.Name == name) return role.Id;
  if (name.size() > 5 && name.substr(0, 2) == "In" && name.substr(name.size() - 3) == ".Cu") {
    int number = 0;
    const char* first = name.data() + 2;
    const char* last = name.data() + name.size() - 3;
    const auto result = std::from_chars(first, last, number);
    if (result.ec == std::errc() && result.ptr == last && number >= 1 && number <= 30) return number;
  }
  return NoLayer;
}

}  // namespace pcb
