// fontgen GLYPHS OUT
// Writes the label glyph model: 256 objects, object k holding the glyph of
// character code (k + 28) mod 256. Codes without a glyph point at the empty
// mesh 0, so every object keeps its slot; glyph meshes carry their code as id.
#include <cstdio>

#include "GlyphMesh.h"
#include "GlyphSet.h"
#include "XglModel.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fontgen GLYPHS OUT\n");
    return 2;
  }
  GlyphSet glyphs;
  if (!glyphs.load(argv[1])) {
    std::fprintf(stderr, "fontgen: %s: %s\n", argv[1], glyphs.error().c_str());
    return 1;
  }
  XglModel model;
  model.addMesh(0);
  const GlyphMetrics metrics;
  bool hasMesh[256] = {};
  for (int code = 1; code < 256; ++code) {
    const GlyphSet::Pixels* pixels = glyphs.find(static_cast<unsigned char>(code));
    Mesh probe(code);
    if (pixels) addGlyph(probe, *pixels, metrics);
    if (probe.empty()) continue;
    model.addMesh(code) = probe;
    hasMesh[code] = true;
  }
  for (int k = 0; k < 256; ++k) {
    const int code = (k + 28) % 256;
    model.addObject(hasMesh[code] ? code : 0);
  }
  if (!model.save(argv[2])) {
    std::fprintf(stderr, "fontgen: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
