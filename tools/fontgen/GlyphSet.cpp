/*
 * Parses the glyph text file line by line into a map from character code to a fixed 9-by-5 pixel
 * grid, stopping at the first malformed line with its number. A glyph stays open from its header
 * to the next header or the end of the file, and closing it requires at least 7 rows.
 */
#include "GlyphSet.h"

#include <fstream>

bool GlyphSet::fail(int line, const std::string& message) {
  error_ = "line " + std::to_string(line) + ": " + message;
  return false;
}

bool GlyphSet::load(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    error_ = "cannot open " + path;
    return false;
  }
  glyphs_.clear();
  std::string line;
  int lineNumber = 0;
  Pixels* current = nullptr;
  int rows = 0;
  auto finish = [&](int at) {
    // A glyph is checked when it closes, at the next header or at the end of the file, so the line
    // number reported is where it ended.
    if (current && rows < kRowsAbove) return fail(at, "glyph has fewer than 7 rows");
    return true;
  };
  while (std::getline(file, line)) {
    ++lineNumber;
    // Drops a trailing carriage return so files with CRLF line ends parse the same way.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line.compare(0, 6, "glyph ") == 0) {
      if (!finish(lineNumber)) return false;
      const std::string name = line.substr(6);
      unsigned char code;
      if (name == "space")
        code = ' ';
      else if (name.size() == 1)
        code = static_cast<unsigned char>(name[0]);
      else
        return fail(lineNumber, "glyph name must be one character or 'space'");
      if (glyphs_.count(code)) return fail(lineNumber, "glyph defined twice");
      current = &glyphs_[code];
      // Rows that are not given stay empty, so a glyph of 7 rows has nothing below the baseline.
      for (auto& row : *current) row.fill(false);
      rows = 0;
      continue;
    }
    if (!current) return fail(lineNumber, "pixel row outside a glyph");
    if (static_cast<int>(line.size()) != kColumns) return fail(lineNumber, "row must have 5 pixels");
    // Rows fill from the top, at most kRows of them.
    if (rows >= kRows) return fail(lineNumber, "glyph has more than 9 rows");
    for (int c = 0; c < kColumns; ++c) {
      if (line[c] != '#' && line[c] != '.') return fail(lineNumber, "pixels are '#' or '.'");
      (*current)[rows][c] = line[c] == '#';
    }
    ++rows;
  }
  return finish(lineNumber);
}

const GlyphSet::Pixels* GlyphSet::find(unsigned char c) const {
  auto found = glyphs_.find(c);
  return found == glyphs_.end() ? nullptr : &found->second;
}
