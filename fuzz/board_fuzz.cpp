// Fuzz target: a board file read by the viewer's loader, then the board scene
// built from it in every render mode into a mesh (no GL context needed).

#include <cstddef>
#include <cstdint>

#include "FuzzFile.h"
#include "board/BoardDocument.h"
#include "board/BoardScene.h"
#include "scene/RenderSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz_support::writeInput("board.xml", data, size);
  BoardDocument document;
  if (document.load(path.c_str()) != 0) return 0;
  CXMLWorld* world = document.Reader->Root;
  if (!world || !world->Board) return 0;
  for (int mode = 0; mode < kRenderModeCount; ++mode) {
    renderSettings.setDefaults();
    renderSettings.applyRenderMode(mode);
    // Odd modes also leave out the surface-mount models and the labels.
    renderSettings.showSmdModels = renderSettings.showLabels = mode % 2 == 0;
    boardMesh(*world->Board);
  }
  renderSettings.setDefaults();
  return 0;
}
