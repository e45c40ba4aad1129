#include "board/KicadBoardUnits.h"

#include <algorithm>

#include "kicad/KicadLayers.h"

int viewerCopperLayer(int kicadLayer) {
  if (kicadLayer == kicad::FrontCopper) return 1;
  if (kicadLayer == kicad::BackCopper) return 16;
  return std::clamp(kicadLayer + 1, 2, 15);
}
