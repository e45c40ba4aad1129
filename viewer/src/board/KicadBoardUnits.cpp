#include "board/KicadBoardUnits.h"

#include <algorithm>

#include "kicad/KicadLayers.h"

int viewerCopperLayer(int kicadLayer) {
  if (kicadLayer == pcb::FrontCopper) return 1;
  if (kicadLayer == pcb::BackCopper) return 16;
  if (kicadLayer >= 1 && kicadLayer <= 14) return kicadLayer + 1;
  return 100 + std::clamp(kicadLayer, 15, 30);
}
