#pragma once
// The board's physical stack-up, front to back, and what it says of the
// board's look.

#include <string>
#include <vector>

namespace pcb {

struct StackLayer {
  std::string Name;      // "F.SilkS", "F.Mask", "F.Cu", "dielectric 1", ...
  std::string Type;      // "Top Silk Screen", "Top Solder Mask", "copper", "core", "prepreg", ...
  std::string Colour;    // as written: "Green", "#1A2B3CFF"; empty when none
  std::string Material;  // "FR4", ...
  double Thickness = 0;  // millimetres, sub-layers added
};

struct Stackup {
  std::vector<StackLayer> Layers;
  std::string CopperFinish;  // as written: "ENIG", "HAL SnPb", "None"; empty when none
};

}  // namespace pcb
