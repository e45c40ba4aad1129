#pragma once
// TrueType and OpenType faces, found through fontconfig and outlined through
// FreeType. Glyph outlines are in font units, y upwards from the baseline.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "text/TextShapes.h"

namespace text {

struct OutlineGlyph {
  double advance = 0;
  // Closed rings with curves flattened, filled with the non-zero rule.
  std::vector<Contour> rings;
};

// One FreeType face: use one OutlineFont from one thread at a time.
class OutlineFont {
 public:
  ~OutlineFont();
  OutlineFont(const OutlineFont&) = delete;
  OutlineFont& operator=(const OutlineFont&) = delete;

  // Opens a font file; nullptr with a message in *error when it cannot.
  static std::unique_ptr<OutlineFont> fromFile(const std::string& path, std::string* error);
  // The installed face of that family name (in the style asked for, when
  // there is one), as KiCad finds it; nullptr with a message when fontconfig
  // knows no face of that family.
  static std::unique_ptr<OutlineFont> find(const std::string& family, bool bold, bool italic, std::string* error);

  const std::string& family() const { return family_; }
  const std::string& path() const { return path_; }
  bool isBold() const { return bold_; }
  bool isItalic() const { return italic_; }
  // Height of a capital letter ('H'), in font units.
  double capHeight() const { return capHeight_; }
  // The glyph of a code point; the face's missing-glyph box for one it
  // lacks. Outlined once, then kept.
  const OutlineGlyph& glyph(char32_t codePoint) const;
  // Extra advance between two code points (kerning), in font units.
  double kerning(char32_t left, char32_t right) const;

 private:
  OutlineFont() = default;
  OutlineGlyph outline(char32_t codePoint) const;
  struct Handles;
  mutable std::map<char32_t, OutlineGlyph> glyphs_;
  std::unique_ptr<Handles> handles_;
  std::string family_;
  std::string path_;
  bool bold_ = false;
  bool italic_ = false;
  double capHeight_ = 0;
};

}  // namespace text
