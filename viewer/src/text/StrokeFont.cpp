#include "text/StrokeFont.h"

// libhersheyfont is a C library whose header does not say so.
extern "C" {
#include <hersheyfont.h>
}

#include <cstdio>
#include <fstream>

namespace text {

namespace {

// KiCad's own stroke font grew from the same Hershey simplex but is
// narrower in places and sets punctuation lower. Each printable Hershey glyph
// is fitted into the box KiCad's glyph fills (ink from left to right and
// bottom to top, from the glyph's origin and baseline) and gets KiCad's
// advance; all in units of a 21-unit capital, measured from KiCad 6's text
// geometry.
struct KicadGlyphBox {
  char code;
  double advance, left, right, bottom, top;
};
constexpr KicadGlyphBox kKicadGlyphBoxes[] = {
    {'!', 10, 4, 6, 0, 21}, {'"', 16, 4, 12, 17, 21}, {'#', 21, 2, 19, -4, 23}, {'$', 20, 4, 16, -3, 24},
    {'%', 24, 4, 20, 0, 21}, {'&', 26, 5, 22, 0, 21}, {'\'', 10, 4, 6, 17, 21}, {'(', 14, 5, 11, -8, 24},
    {')', 14, 3, 9, -8, 24}, {'*', 16, 3, 13, 12, 21}, {'+', 26, 5, 21, 0, 16}, {',', 10, 4, 6, -3, 1},
    {'-', 26, 5, 21, 8, 8}, {'.', 10, 4, 6, 0, 2}, {'/', 22, 2, 20, -5, 22}, {'0', 20, 4, 16, 0, 21},
    {'1', 20, 4, 16, 0, 21}, {'2', 20, 3, 16, 0, 21}, {'3', 20, 3, 16, 0, 21}, {'4', 20, 4, 17, 0, 22},
    {'5', 20, 4, 16, 0, 21}, {'6', 20, 4, 16, 0, 21}, {'7', 20, 3, 17, 0, 21}, {'8', 20, 4, 16, 0, 21},
    {'9', 20, 4, 16, 0, 21}, {':', 10, 4, 6, 0, 13}, {';', 10, 4, 6, -3, 13}, {'<', 26, 5, 21, 2, 14},
    {'=', 26, 5, 21, 5, 11}, {'>', 26, 5, 21, 2, 14}, {'?', 18, 4, 14, 0, 21}, {'@', 27, 4, 23, -3, 17},
    {'A', 18, 2, 16, 0, 21}, {'B', 21, 5, 17, 0, 21}, {'C', 21, 4, 17, 0, 21}, {'D', 21, 5, 17, 0, 21},
    {'E', 19, 5, 15, 0, 21}, {'F', 18, 5, 15, 0, 21}, {'G', 21, 4, 17, 0, 21}, {'H', 22, 5, 17, 0, 21},
    {'I', 10, 5, 5, 0, 21}, {'J', 16, 3, 11, 0, 21}, {'K', 21, 5, 17, 0, 21}, {'L', 17, 5, 15, 0, 21},
    {'M', 24, 5, 19, 0, 21}, {'N', 22, 5, 17, 0, 21}, {'O', 22, 4, 18, 0, 21}, {'P', 21, 5, 17, 0, 21},
    {'Q', 22, 4, 19, -2, 21}, {'R', 21, 5, 17, 0, 21}, {'S', 20, 4, 16, 0, 21}, {'T', 16, 2, 14, 0, 21},
    {'U', 22, 5, 17, 0, 21}, {'V', 18, 2, 16, 0, 21}, {'W', 24, 3, 21, 0, 21}, {'X', 20, 3, 17, 0, 21},
    {'Y', 18, 2, 16, 0, 21}, {'Z', 20, 3, 17, 0, 21}, {'[', 14, 6, 11, -7, 23}, {'\\', 14, -2, 16, -4, 23},
    {']', 14, 3, 8, -7, 23}, {'^', 12, 2, 10, 19, 22}, {'_', 16, 0, 16, -2, -2}, {'`', 8, 2, 5, 19, 22},
    {'a', 19, 4, 14, 0, 14}, {'b', 19, 5, 15, 0, 21}, {'c', 18, 4, 14, 0, 14}, {'d', 19, 4, 14, 0, 21},
    {'e', 18, 4, 14, 0, 14}, {'f', 12, 2, 10, 0, 21}, {'g', 19, 4, 14, -7, 14}, {'h', 19, 5, 14, 0, 21},
    {'i', 10, 4, 6, 0, 21}, {'j', 10, 1, 6, -7, 21}, {'k', 17, 5, 13, 0, 21}, {'l', 11, 5, 8, 0, 21},
    {'m', 28, 5, 23, 0, 14}, {'n', 19, 5, 14, 0, 14}, {'o', 19, 4, 15, 0, 14}, {'p', 19, 5, 15, -7, 14},
    {'q', 19, 4, 14, -7, 14}, {'r', 13, 5, 11, 0, 14}, {'s', 17, 4, 13, 0, 14}, {'t', 12, 2, 10, 0, 21},
    {'u', 19, 5, 14, 0, 14}, {'v', 16, 3, 13, 0, 14}, {'w', 22, 3, 19, 0, 14}, {'x', 17, 3, 14, 0, 14},
    {'y', 16, 3, 13, -7, 14}, {'z', 17, 3, 14, 0, 14}, {'{', 14, 4, 11, -8, 24}, {'|', 20, 10, 10, -7, 23},
    {'}', 14, 3, 10, -8, 24}, {'~', 15, 2, 12, 8, 10},
};

// Maps [from0, from1] onto [to0, to1]. A span that would have to grow
// much wider is a differently drawn glyph (KiCad's '1' has a foot): it is
// only centred on the target, as is a span of no width.
double refit(double v, double from0, double from1, double to0, double to1) {
  const double from = from1 - from0, to = to1 - to0;
  if (from < 1e-9 || to > 1.67 * from) return v - (from0 + from1) / 2 + (to0 + to1) / 2;
  return to0 + (v - from0) * to / from;
}

struct FontDeleter {
  void operator()(hershey_font* font) const { hershey_font_free(font); }
};

}  // namespace

std::string StrokeFont::standardPath() { return "/usr/share/hershey-fonts/futural.jhf"; }

std::unique_ptr<StrokeFont> StrokeFont::fromFile(const std::string& path, std::string* error) {
  // libhersheyfont reports a missing file through errno only; check first so
  // the message names the file.
  if (!std::ifstream(path)) {
    if (error) *error = "cannot read the stroke font " + path + " (install hershey-fonts-data)";
    return nullptr;
  }
  std::unique_ptr<hershey_font, FontDeleter> loaded(hershey_jhf_font_load(path.c_str()));
  if (!loaded) {
    if (error) *error = "the stroke font " + path + " is not a Hershey font file";
    return nullptr;
  }
  auto font = std::unique_ptr<StrokeFont>(new StrokeFont());
  int glyphCount = 0;
  for (int code = 32; code < 127; ++code) {
    const hershey_glyph* source = hershey_font_glyph(loaded.get(), static_cast<unsigned char>(code));
    if (!source || source->width == 0) continue;
    StrokeGlyph& glyph = font->glyphs_[code];
    glyph.advance = source->width;
    for (const hershey_path* path = source->paths; path; path = path->next) {
      Polyline line;
      for (unsigned i = 0; i < path->nverts; ++i)
        line.push_back(Point{double(path->verts[i].x), double(path->verts[i].y)});
      if (line.size() >= 2) glyph.strokes.push_back(std::move(line));
    }
    ++glyphCount;
  }
  if (glyphCount == 0 || font->glyphs_[int('?')].advance == 0) {
    if (error) *error = "the stroke font " + path + " holds no printable glyphs";
    return nullptr;
  }
  return font;
}

const StrokeFont* StrokeFont::standard() {
  static const std::unique_ptr<StrokeFont> font = [] {
    std::string error;
    auto loaded = fromFile(standardPath(), &error);
    if (!loaded) {
      std::fprintf(stderr, "tarvik3d: %s\n", error.c_str());
      return loaded;
    }
    for (const KicadGlyphBox& box : kKicadGlyphBoxes) {
      StrokeGlyph& glyph = loaded->glyphs_[int(box.code)];
      if (glyph.advance == 0) continue;
      Box ink;
      for (const auto& line : glyph.strokes)
        for (const auto& p : line) ink.add(p);
      for (auto& line : glyph.strokes)
        for (auto& p : line)
          p = Point{refit(p.x, ink.minX, ink.maxX, box.left, box.right),
                    refit(p.y, ink.minY, ink.maxY, box.bottom, box.top)};
      glyph.advance = box.advance;
    }
    return loaded;
  }();
  return font.get();
}

const StrokeGlyph& StrokeFont::glyph(char32_t codePoint) const {
  if (codePoint < 128 && glyphs_[codePoint].advance > 0) return glyphs_[codePoint];
  return glyphs_[int('?')];
}

}  // namespace text
