#include "text/StrokeFont.h"

// libhersheyfont is a C library whose header does not say so.
extern "C" {
#include <hersheyfont.h>
}

#include <cstdio>
#include <fstream>

namespace text {

namespace {

// Advances (in units of a 21-unit capital) where KiCad's stroke font sets
// characters wider or narrower than the Hershey font, measured from KiCad 6:
// the glyph keeps its shape and is centred in KiCad's advance.
struct AdvanceFix {
  char code;
  double advance;
};
constexpr AdvanceFix kKicadAdvances[] = {
    {',', 10}, {'.', 10}, {':', 10}, {';', 10}, {'<', 26}, {'>', 26}, {'I', 10}, {'^', 12},
    {'_', 16}, {'i', 10}, {'l', 11}, {'m', 28}, {'|', 20}, {'~', 15},
};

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
    for (const AdvanceFix& fix : kKicadAdvances) {
      StrokeGlyph& glyph = loaded->glyphs_[int(fix.code)];
      double shift = (fix.advance - glyph.advance) / 2;
      for (auto& line : glyph.strokes)
        for (auto& p : line) p.x += shift;
      glyph.advance = fix.advance;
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
