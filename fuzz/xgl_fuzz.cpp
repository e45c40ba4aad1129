// Fuzz target: a component model file read by the XGL reader, then drawn into
// a mesh (render modes: FuzzModes.h) with labels and texts written in a font.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFile.h"
#include "FuzzModes.h"
#include "drawing/DrawContext.h"
#include "drawing/ModelDrawing.h"
#include "models/XGLModel.h"
#include "scene/MeshSink.h"
#include "scene/RenderSettings.h"

namespace {

#ifdef TARVIK_FUZZING
// A font of one triangle a glyph, in the bundled font's layout (object N is the
// glyph of slot N). The bundled font's glyphs of about fifty faces each made a
// model's long text cost a hundred milliseconds an input; the glyphs' shapes
// are trusted data and do not matter to the code under test.
std::string fontPath() {
  std::string xgl = "<WORLD>";
  for (int mesh = 0; mesh < 4; ++mesh)
    xgl += "<MESH ID=\"" + std::to_string(mesh) + "\"><P ID=\"0\">0,0,0</P><P ID=\"1\">0.5,0,0</P>"
           "<P ID=\"2\">0,-1,0</P><F><FV1><PREF>0</PREF></FV1><FV2><PREF>1</PREF></FV2>"
           "<FV3><PREF>2</PREF></FV3></F></MESH>";
  for (int slot = 0; slot < 256; ++slot)
    xgl += "<OBJECT><MESHREF>" + std::to_string(slot % 4) +
           "</MESHREF><TRANSFORM><POSITION>0,0,0</POSITION></TRANSFORM></OBJECT>";
  xgl += "</WORLD>";
  const std::string path = fuzz_support::writeInput("font.xgl", reinterpret_cast<const uint8_t*>(xgl.data()),
                                                    xgl.size());
  return path.substr(0, path.size() - 4);
}
#else
// The replay tests draw with the bundled font.
std::string fontPath() {
  const char* dir = std::getenv("TARVIK_FUZZ_ASSETS");
  return std::string(dir ? dir : TARVIK_FUZZ_ASSETS) + "/font";
}
#endif

// The font, read once: labels and texts of the fuzzed model are drawn with it.
const XGLModel* font() {
  static XGLModel* model = [] {
    XGLModel* m = new XGLModel();
    const std::string name = fontPath();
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
  for (const int mode : fuzz_support::renderModesFor(size)) {
    RenderSettings settings;
    settings.applyRenderMode(mode);
    drawModel(DrawContext(sink, settings), model, "R1", mode % 2 ? "10k" : "", labelFont);
  }
  return 0;
}
