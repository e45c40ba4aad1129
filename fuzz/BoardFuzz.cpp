#include "BoardFuzz.h"

#include <string>

#include "FuzzFile.h"
#include "FuzzModes.h"
#include "drawing/BoardDocument.h"
#include "drawing/BoardScene.h"
#include "scene/RenderSettings.h"

namespace fuzz_support {

void loadAndDrawBoard(const char* fileName, const uint8_t* data, size_t size) {
  const std::string path = writeInput(fileName, data, size);
  BoardDocument document;
  document.ModelFolders.System = false;  // the same run on every machine
  if (document.load(path.c_str()) != 0) return;
  CXMLWorld* world = document.Reader->Root;
  if (!world || !world->Board) return;
  for (const int mode : renderModesFor(size)) {
    RenderSettings settings;
    settings.applyRenderMode(mode);
    // Odd modes also leave out the surface-mount models and the labels.
    settings.showSmdModels = settings.showLabels = mode % 2 == 0;
    boardMesh(*world->Board, settings);
  }
}

}  // namespace fuzz_support
