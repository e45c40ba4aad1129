// Bitmap: a colour-keyed picture as a texture, drawn as one quad.
#include <GL/gl.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data/IconData.h"
#include "zintulib.h"

namespace {

const unsigned int kTextureRectangle = 0x84F5;

bool squarePowerOfTwo(unsigned int w, unsigned int h) {
  if (w != h) return false;
  for (unsigned int k = 0; k <= 10; ++k)
    if (w == (1u << k)) return true;
  return false;
}

int stockIndex(const char* pixels) {
  const intptr_t value = reinterpret_cast<intptr_t>(pixels);
  return value >= -kStockIconCount && value <= -1 ? static_cast<int>(value) : 0;
}

}  // namespace

Bitmap::Bitmap(const char* pixels) : texture(0), width(0), height(0), target(GL_TEXTURE_2D), loaded(false) {
  const int index = stockIndex(pixels);
  if (index == 0) return;  // not a stock icon: the size is unknown
  const EmbeddedImage icon = stockIcon(index);
  build(icon.pixels, icon.width, icon.height);
}

Bitmap::Bitmap(const char* pixels, unsigned int w, unsigned int h)
    : texture(0), width(0), height(0), target(GL_TEXTURE_2D), loaded(false) {
  if (!pixels || stockIndex(pixels) != 0 || w == 0 || h == 0) return;
  build(reinterpret_cast<const unsigned char*>(pixels), w, h);
}

Bitmap::~Bitmap() {
  if (loaded) unload();
}

void Bitmap::build(const unsigned char* pixels, unsigned int w, unsigned int h) {
  width = w;
  height = h;
  target = squarePowerOfTwo(w, h) ? GL_TEXTURE_2D : kTextureRectangle;
  const size_t count = static_cast<size_t>(w) * h;
  std::vector<unsigned char> rgba(count * 4);
  for (size_t i = 0; i < count; ++i) {
    const int b = pixels[i * 3], g = pixels[i * 3 + 1], r = pixels[i * 3 + 2];
    unsigned char* out = &rgba[i * 4];
    if (std::abs(b - r) < 10 && g < 20) {
      // Magenta to black: black whose opacity falls as blue rises.
      out[0] = out[1] = out[2] = 0;
      out[3] = static_cast<unsigned char>(255 - b);
    } else {
      out[0] = static_cast<unsigned char>(r);
      out[1] = static_cast<unsigned char>(g);
      out[2] = static_cast<unsigned char>(b);
      out[3] = 255;
    }
  }
  GLuint name = 0;
  glGenTextures(1, &name);
  texture = name;
  const bool rectangle = target == kTextureRectangle;
  if (rectangle) glEnable(kTextureRectangle);
  glBindTexture(target, texture);
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(target, 0, 4, static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.data());
  glBindTexture(target, 0);
  if (rectangle) glDisable(kTextureRectangle);
  loaded = true;
}

void Bitmap::unload() {
  if (texture == 0) return;
  const bool rectangle = target == kTextureRectangle;
  if (rectangle) glEnable(kTextureRectangle);
  glBindTexture(target, texture);
  glTexImage2D(target, 0, 4, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(target, 0);
  if (rectangle) glDisable(kTextureRectangle);
  // The bitmap is unloaded only on its way out: give the name back as well.
  GLuint name = texture;
  glDeleteTextures(1, &name);
  texture = 0;
  loaded = false;
}

void Bitmap::bind() {
  if (target == kTextureRectangle) glEnable(kTextureRectangle);
  glBindTexture(target, texture);
}

void Bitmap::unbind() {
  glBindTexture(target, 0);
  if (target == kTextureRectangle) glDisable(kTextureRectangle);
}

void Bitmap::draw(int x1, int y1, int x2, int y2) {
  bind();
  glColor3f(1.0f, 1.0f, 1.0f);
  const int s = target == kTextureRectangle ? static_cast<int>(width) : 1;
  const int t = target == kTextureRectangle ? static_cast<int>(height) : 1;
  glBegin(GL_QUADS);
  glTexCoord2i(0, 0);
  glVertex2i(x1, y1);
  glTexCoord2i(s, 0);
  glVertex2i(x2, y1);
  glTexCoord2i(s, t);
  glVertex2i(x2, y2);
  glTexCoord2i(0, t);
  glVertex2i(x1, y2);
  glEnd();
  unbind();
}

void Bitmap::draw(int x, int y) {
  draw(x, y, x + static_cast<int>(width), y + static_cast<int>(height));
}
