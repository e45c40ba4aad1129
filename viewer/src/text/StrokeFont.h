#pragma once
// A stroke font: glyphs made of pen strokes, read from a Hershey font file
// (Debian's hershey-fonts-data, through libhersheyfont). Glyph coordinates
// are in font units, x from the glyph's origin, y upwards from the
// baseline; a capital letter is capHeight() units tall.

#include <memory>
#include <string>
#include <vector>

#include "text/TextShapes.h"

namespace text {

struct StrokeGlyph {
  // Distance to the next glyph's origin, in font units.
  double advance = 0;
  std::vector<Polyline> strokes;
};

class StrokeFont {
 public:
  // Reads a Hershey .jhf file; nullptr with a message in *error when it
  // cannot be read or holds no glyphs.
  static std::unique_ptr<StrokeFont> fromFile(const std::string& path, std::string* error);
  // The font drawn for KiCad's stroke texts: Hershey's simplex roman
  // (KiCad's own stroke font grew from it), each glyph fitted into the box
  // and advance of KiCad's. nullptr when hershey-fonts-data is not
  // installed; loaded once.
  static const StrokeFont* standard();
  static std::string standardPath();

  // The glyph of a code point; a missing one is drawn as '?'.
  const StrokeGlyph& glyph(char32_t codePoint) const;
  double capHeight() const { return 21.0; }

 private:
  StrokeGlyph glyphs_[128];
};

}  // namespace text
