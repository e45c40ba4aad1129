// The built-in font: texture and glyph table, text drawing and measuring.
#include <GL/gl.h>

#include <cstring>
#include <vector>

#include "data/FontData.h"
#include "zintulib.h"

unsigned int fontTexture = 0;
FontGlyph fontGlyphs[256];

namespace {

int lineHeight = kFontLineHeight;  // read from the metrics table by the build

const float kSpaceAdvance = 5.0f;

// Fills fontGlyphs and the line height from the metrics table.
void fillGlyphTable() {
  std::memset(fontGlyphs, 0, sizeof(fontGlyphs));
  const unsigned char* metrics = fontMetrics();
  lineHeight = metrics[0];
  const float size = metrics[1];
  for (int i = 0; i < kFontGlyphCount; ++i) {
    const unsigned char* entry = metrics + 2 + 3 * i;
    FontGlyph& g = fontGlyphs[kFontFirstCode + i];
    g.s0 = entry[0] / size;
    g.t0 = entry[1] / size;
    g.s1 = (entry[0] + entry[2]) / size;
    g.t1 = (entry[1] + lineHeight) / size;
    g.width = entry[2];
  }
}

// Text can be measured before the texture exists.
const bool glyphTableFilled = (fillGlyphTable(), true);

int textLength(const char* text, int length) {
  if (!text) return 0;
  return length < 0 ? static_cast<int>(std::strlen(text)) : length;
}

}  // namespace

bool buildFontTexture() {
  if (fontTexture == 0) {
    GLuint name = 0;
    glGenTextures(1, &name);
    fontTexture = name;
  }
  // Colour and alpha of each texel are both the glyph mask.
  const EmbeddedImage atlas = fontAtlas();
  std::vector<unsigned char> texels(static_cast<size_t>(atlas.width) * atlas.height * 4);
  for (int i = 0; i < atlas.width * atlas.height; ++i) {
    const unsigned char v = atlas.pixels[i * atlas.bytesPerPixel];
    std::memset(&texels[static_cast<size_t>(i) * 4], v, 4);
  }
  fillGlyphTable();
  glBindTexture(GL_TEXTURE_2D, fontTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, 4, atlas.width, atlas.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  // Left bound, the atlas would texture every untextured fill drawn before
  // the first text (its corner texel is fully transparent).
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

void drawText(int x, int y, const char* text, int length) {
  const int n = textLength(text, length);
  float pen = static_cast<float>(x);
  const int bottom = y + 16;
  const bool blending = glIsEnabled(GL_BLEND) == GL_TRUE;
  glBindTexture(GL_TEXTURE_2D, fontTexture);
  if (!blending) glEnable(GL_BLEND);
  GLint src = GL_ONE, dst = GL_ZERO;
  glGetIntegerv(GL_BLEND_SRC, &src);
  glGetIntegerv(GL_BLEND_DST, &dst);
  glBegin(GL_QUADS);
  for (int i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == ' ') {
      pen += kSpaceAdvance;
      continue;
    }
    const FontGlyph& g = fontGlyphs[c];
    glTexCoord2f(g.s0, g.t0);
    glVertex2f(pen, static_cast<float>(y));
    glTexCoord2f(g.s1, g.t0);
    glVertex2f(pen + g.width, static_cast<float>(y));
    glTexCoord2f(g.s1, g.t1);
    glVertex2f(pen + g.width, static_cast<float>(bottom));
    glTexCoord2f(g.s0, g.t1);
    glVertex2f(pen, static_cast<float>(bottom));
    pen += g.width + 1.0f;
  }
  glEnd();
  glBindTexture(GL_TEXTURE_2D, 0);
  glBlendFunc(static_cast<GLenum>(src), static_cast<GLenum>(dst));
  if (!blending) glDisable(GL_BLEND);
}

int textWidth(const char* text, int length) {
  const int n = textLength(text, length);
  float sum = 0.0f;
  for (int i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    sum += c == ' ' ? kSpaceAdvance : fontGlyphs[c].width + 1.0f;
  }
  return static_cast<int>(sum);
}

int fontHeight() { return lineHeight; }
