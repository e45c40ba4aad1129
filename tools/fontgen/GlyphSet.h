#pragma once
// The pixel description of the label glyphs, read from a text file:
//   glyph C          starts the glyph of character C ("glyph space" for ' ')
//   .#.#.            one row of pixels, top row first: '#' raised, '.' empty
// Every glyph has 7 rows above the baseline and up to 2 rows below it.
// Lines starting with ';' are comments.
#include <array>
#include <map>
#include <string>
#include <vector>

class GlyphSet {
 public:
  static const int kColumns = 5;
  static const int kRowsAbove = 7;
  static const int kRowsBelow = 2;
  static const int kRows = kRowsAbove + kRowsBelow;

  using Pixels = std::array<std::array<bool, kColumns>, kRows>;

  // Reads the file; false with a message in error() when it is malformed.
  bool load(const std::string& path);
  const std::string& error() const { return error_; }

  // The glyph of code c, or nullptr when the set has none.
  const Pixels* find(unsigned char c) const;

 private:
  bool fail(int line, const std::string& message);

  std::map<unsigned char, Pixels> glyphs_;
  std::string error_;
};
