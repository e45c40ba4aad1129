// Builds the font atlas image from the glyph art.
#include <vector>

#include "data/FontData.h"

namespace {

struct AtlasImage {
  std::vector<unsigned char> pixels;

  AtlasImage() : pixels(kFontAtlasSize * kFontAtlasSize * 3, 0) {
    const unsigned char* metrics = fontMetrics();
    int first = 0;  // index of the band's first glyph
    for (int band = 0; band < kFontBands; ++band) {
      for (int row = 0; row < kFontLineHeight; ++row) drawArtRow(metrics, band, row, first);
      first += kFontBandGlyphs[band];
    }
  }

  // Copies one art string into the cells of its band. Each glyph's ink is
  // kept inside its own cell width, whatever the art's length.
  void drawArtRow(const unsigned char* metrics, int band, int row, int first) {
    const char* art = kFontArt[band][row];
    for (int i = 0; i < kFontBandGlyphs[band] && *art; ++i) {
      const unsigned char* entry = metrics + 2 + 3 * (first + i);
      const int x0 = entry[0], y = entry[1] + row, w = entry[2];
      for (int col = 0; *art && *art != '|'; ++art, ++col) {
        if (*art != '#' || col >= w) continue;
        const int x = x0 + col;
        if (x >= kFontAtlasSize || y >= kFontAtlasSize) continue;
        unsigned char* p = &pixels[(y * kFontAtlasSize + x) * 3];
        p[0] = p[1] = p[2] = kFontInk;
      }
      if (*art == '|') ++art;
    }
  }
};

}  // namespace

EmbeddedImage fontAtlas() {
  static const AtlasImage atlas;
  return EmbeddedImage{kFontAtlasSize, kFontAtlasSize, 3, atlas.pixels.data()};
}
