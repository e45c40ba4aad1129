// Fuzz target: a component model file read by the XGL reader, then drawn into
// a mesh (render modes: FuzzModes.h) with labels written in the bundled font.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFile.h"
#include "FuzzModes.h"
#include "drawing/ModelDrawing.h"
#include "models/XGLModel.h"
#include "scene/MeshSink.h"
#include "scene/RenderSettings.h"

namespace {

// The bundled font, read once: labels of the fuzzed model are drawn with it.
const XGLModel* font() {
  static XGLModel* model = [] {
    XGLModel* m = new XGLModel();
    const char* dir = std::getenv("TARVIK_FUZZ_ASSETS");
    const std::string name = std::string(dir ? dir : TARVIK_FUZZ_ASSETS) + "/font";
    if (!m->load(name.c_str())) {
      delete m;
      return static_cast<XGLModel*>(nullptr);
    }
    return m;
  }();
  return model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const XGLModel* labelFont = font();
  const std::string path = fuzz_support::writeInput("model.xgl", data, size);
  XGLModel model;
  if (!model.load(path.substr(0, path.size() - 4).c_str())) return 0;
  MeshSink sink;
  SinkScope scope(sink);
  for (const int mode : fuzz_support::renderModesFor(size)) {
    renderSettings.setDefaults();
    renderSettings.applyRenderMode(mode);
    drawModel(model, "R1", mode % 2 ? "10k" : "", labelFont);
  }
  renderSettings.setDefaults();
  return 0;
}
