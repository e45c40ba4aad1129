// The built-in font: metrics table, glyph table, atlas art and measuring.
#include <cstring>
#include <ostream>
#include <string>

#include "../src/data/FontData.h"
#include "core_fixture.h"

namespace {

// Tests the built-in font mostly as data: textWidth against known pen advances, the packed metrics
// from fontMetrics, the art rows behind them and the pixel atlas from fontAtlas. The metrics hold
// two header bytes, then three bytes per code from 33 to 127 (cell x, cell y and width in the
// 128-wide atlas), and the art, atlas and glyph-table tests all locate cells that way. Only the
// FontTexture tests need the GL context of ScreenTest.
struct WidthCase {
  const char* text;
  int length;
  int width;
};

// Shows the case in gtest output as its text and length.
void PrintTo(const WidthCase& c, std::ostream* os) { *os << '"' << c.text << "\", " << c.length; }

class TextWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(TextWidth, MatchesThePenAdvance) {
  const WidthCase& c = GetParam();
  EXPECT_EQ(textWidth(c.text, c.length), c.width) << '"' << c.text << '"';
}

// A glyph advances its width plus 1 and a space advances 5: "OK" is O 10+1 plus K 8+1 = 20, "abc"
// with length 2 is 9+9 = 18, and three codes without glyphs advance 1 each.
INSTANTIATE_TEST_SUITE_P(Font, TextWidth,
                         ::testing::Values(WidthCase{"OK", -1, 20}, WidthCase{"Cancel", -1, 50},
                                           WidthCase{"a b", -1, 23}, WidthCase{"", -1, 0},
                                           WidthCase{"   ", -1, 15}, WidthCase{"abc", 2, 18},
                                           WidthCase{"abc", 0, 0}, WidthCase{"\x80\xff\x01", -1, 3},
                                           WidthCase{"W%@\x7f", -1, 4 * 14}, WidthCase{"il|", -1, 4 + 4 + 8}),
                         [](const ::testing::TestParamInfo<WidthCase>& info) {
                           // Names are built from the index because the texts hold spaces and raw
                           // bytes.
                           return "Case" + std::to_string(info.index);
                         });

TEST(Font, MeasuresWithoutAContextAndANullTextIsEmpty) {
  // Runs as a plain TEST, with no GL context set up.
  EXPECT_EQ(fontHeight(), 16);
  EXPECT_EQ(textWidth(nullptr, -1), 0);
}

// Glyph cells by band as the metrics must give them: x from the packing rule.
TEST(FontMetrics, HeaderAndPackedCells) {
  const unsigned char* m = fontMetrics();
  EXPECT_EQ(m[0], 16);
  EXPECT_EQ(m[1], 128);
  auto cell = [m](int code) {
    // Entry of a code: two header bytes, then three bytes for each code from 33 on.
    const unsigned char* e = m + 2 + 3 * (code - 33);
    return std::vector<int>{e[0], e[1], e[2]};
  };
  // Packing: a band starts at x 2 and each next cell starts at x + width + 2, so '!' at 2 with
  // width 5 puts '"' at 9, and '"' with width 5 puts '#' at 16.
  EXPECT_EQ(cell('!'), (std::vector<int>{2, 0, 5}));
  EXPECT_EQ(cell('"'), (std::vector<int>{9, 0, 5}));
  EXPECT_EQ(cell('#'), (std::vector<int>{16, 0, 10}));
  EXPECT_EQ(cell('.'), (std::vector<int>{119, 0, 5}));
  // '/' opens the second band, at y 16.
  EXPECT_EQ(cell('/'), (std::vector<int>{2, 16, 6}));
  EXPECT_EQ(cell('A'), (std::vector<int>{59, 32, 9}));
  EXPECT_EQ(cell('G'), (std::vector<int>{2, 48, 9}));
  EXPECT_EQ(cell('R'), (std::vector<int>{116, 48, 8}));
  EXPECT_EQ(cell('j'), (std::vector<int>{117, 80, 4}));
  EXPECT_EQ(cell('w'), (std::vector<int>{113, 96, 11}));
  EXPECT_EQ(cell(127), (std::vector<int>{72, 112, 13}));
  // Every glyph stays inside the atlas and its band.
  for (int code = 33; code <= 127; ++code) {
    auto c = cell(code);
    // A cell must end within the atlas's 128 columns.
    EXPECT_LE(c[0] + c[2], 128) << code;
    // Bands start every 16 rows.
    EXPECT_EQ(c[1] % 16, 0) << code;
  }
}

TEST(FontMetrics, WidthsOfTheTable) {
  // Characters and their widths, band by band; digits are all 8 wide.
  const std::pair<const char*, const char*> bands[] = {
      {"!\"#$%&'()*+,-.", "5 5 10 8 13 5 3 6 6 9 9 5 7 5"},
      {"/0123456789:;", "6 8 8 8 8 8 8 8 8 8 8 6 6"},
      {"<=>?@ABCDEF", "9 9 9 7 13 9 8 9 9 8 8"},
      {"GHIJKLMNOPQR", "9 9 5 6 8 7 11 9 10 8 10 8"},
      {"STUVWXYZ[\\]", "9 9 9 9 13 9 9 9 6 6 6"},
      {"^_`abcdefghij", "11 8 8 8 8 8 8 8 5 8 8 3 4"},
      {"klmnopqrstuvw", "7 3 11 8 8 8 8 5 7 6 8 8 11"},
      {"xyz{|}~\x7f", "7 8 7 8 7 8 11 13"},
  };
  // Counted across all bands; 95 is every code from 33 through 127.
  int checked = 0;
  for (const auto& band : bands) {
    const char* w = band.second;
    for (const char* c = band.first; *c; ++c, ++checked) {
      char* end = nullptr;
      // Reads the next width and moves w past it, so widths pair with characters by position.
      const long width = std::strtol(w, &end, 10);
      w = end;
      // The +2 selects the width byte of the entry.
      EXPECT_EQ(fontMetrics()[2 + 3 * (static_cast<unsigned char>(*c) - 33) + 2], width) << *c;
    }
  }
  EXPECT_EQ(checked, 95);
}

// The art: each band row has one segment per glyph, exactly as wide as its glyph.
TEST(FontArt, SegmentsMatchTheWidths) {
  // Index into kFontWidths of the current band's first glyph.
  int first = 0;
  for (int band = 0; band < kFontBands; ++band) {
    for (int row = 0; row < kFontLineHeight; ++row) {
      std::string line = kFontArt[band][row];
      size_t start = 0;
      for (int i = 0; i < kFontBandGlyphs[band]; ++i) {
        // find returns npos for the last segment, and min clamps that to the line's end.
        const size_t end = std::min(line.find('|', start), line.size());
        EXPECT_EQ(static_cast<int>(end - start), kFontWidths[first + i])
            << "band " << band << " row " << row << " glyph " << i;
        // Skips the separator.
        start = end + 1;
      }
      // After the last glyph, start lies past the end; a smaller value means leftover text.
      EXPECT_GE(start, line.size()) << "extra glyphs in band " << band << " row " << row;
    }
    first += kFontBandGlyphs[band];
  }
  // All bands together must give exactly the glyph count.
  EXPECT_EQ(first, kFontGlyphCount);
}

// Ink rows of one glyph in the atlas: first and last.
std::pair<int, int> inkRows(int code) {
  const EmbeddedImage atlas = fontAtlas();
  const unsigned char* e = fontMetrics() + 2 + 3 * (code - 33);
  // Sentinels: with no ink topRow stays 99 and bottomRow stays -1, which the every-glyph-has-ink
  // check further down relies on.
  int topRow = 99, bottomRow = -1;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < e[2]; ++x)
      if (atlas.pixels[((e[1] + y) * 128 + e[0] + x) * 3]) {
        topRow = std::min(topRow, y);
        bottomRow = std::max(bottomRow, y);
      }
  return {topRow, bottomRow};
}

TEST(FontArt, LettersSitOnTheBaseline) {
  // Capitals span rows 4 to 12 of the 16-row cell.
  for (int c = 'A'; c <= 'Z'; ++c) EXPECT_EQ(inkRows(c), std::make_pair(4, 12)) << char(c);
  for (char c : std::string("acemnorsuvwxz")) EXPECT_EQ(inkRows(c), std::make_pair(6, 12)) << c;
  for (char c : std::string("bdhkl")) EXPECT_EQ(inkRows(c), std::make_pair(4, 12)) << c;
  // Descenders reach row 15, the cell's last.
  for (char c : std::string("gjpqy")) EXPECT_EQ(inkRows(c).second, 15) << c;
  for (int c = '0'; c <= '9'; ++c) EXPECT_EQ(inkRows(c), std::make_pair(4, 12)) << char(c);
}

TEST(FontArt, AtlasHoldsOnlyBackgroundAndInkOutsideNoCell) {
  const EmbeddedImage atlas = fontAtlas();
  ASSERT_EQ(atlas.width, 128);
  ASSERT_EQ(atlas.height, 128);
  ASSERT_EQ(atlas.bytesPerPixel, 3);
  // Mark the cells; ink must lie inside one.
  std::vector<bool> inCell(128 * 128, false);
  // Marks every pixel of each cell, 16 rows by the cell's width.
  for (int i = 0; i < kFontGlyphCount; ++i) {
    const unsigned char* e = fontMetrics() + 2 + 3 * i;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < e[2]; ++x) inCell[(e[1] + y) * 128 + e[0] + x] = true;
  }
  int ink = 0;
  for (int p = 0; p < 128 * 128; ++p) {
    const unsigned char* px = atlas.pixels + p * 3;
    // Only two values occur, 0 and 254, and each pixel is grey.
    ASSERT_TRUE(px[0] == 0 || px[0] == 254) << p;
    ASSERT_TRUE(px[0] == px[1] && px[1] == px[2]) << p;
    if (px[0]) {
      ++ink;
      EXPECT_TRUE(inCell[p]) << "ink outside every cell at " << p % 128 << "," << p / 128;
    }
  }
  // The lower bound rejects an atlas that is nearly blank.
  EXPECT_GT(ink, 1000);
  // Every glyph has ink; code 127 is a hollow box.
  for (int code = 33; code <= 127; ++code) EXPECT_GE(inkRows(code).second, 0) << code;
  const unsigned char* box = fontMetrics() + 2 + 3 * (127 - 33);
  // Samples column 6 of row 8 in the 13-wide cell of code 127.
  EXPECT_EQ(atlas.pixels[((box[1] + 8) * 128 + box[0] + 6) * 3], 0) << "hollow inside";
}

class FontTexture : public core_test::ScreenTest {};

TEST_F(FontTexture, GlyphTableAndTexelsFromTheAtlas) {
  // ScreenTest's set-up has already built the texture, so a name exists before the test runs.
  ASSERT_NE(fontTexture, 0u);
  const FontGlyph& a = fontGlyphs[static_cast<unsigned char>('A')];
  // The cell of 'A' at x 59, y 32 with width 9 gives s from 59/128 to 68/128 and t from 32/128 to
  // 48/128.
  EXPECT_FLOAT_EQ(a.s0, 59 / 128.0f);
  EXPECT_FLOAT_EQ(a.t0, 32 / 128.0f);
  EXPECT_FLOAT_EQ(a.s1, 68 / 128.0f);
  EXPECT_FLOAT_EQ(a.t1, 48 / 128.0f);
  EXPECT_FLOAT_EQ(a.width, 9);
  for (int code : {0, 10, 32, 128, 200, 255}) {
    const FontGlyph& g = fontGlyphs[code];
    // Codes without a glyph keep all-zero entries.
    EXPECT_EQ(g.s0 + g.t0 + g.s1 + g.t1 + g.width, 0.0f) << code;
  }
  const unsigned int name = fontTexture;
  EXPECT_TRUE(buildFontTexture());
  EXPECT_EQ(fontTexture, name) << "a second build reuses the texture name";

  std::vector<unsigned char> texels(128 * 128 * 4);
  glBindTexture(GL_TEXTURE_2D, fontTexture);
  // Reads back level 0 as RGBA bytes.
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  GLint minFilter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  glBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(minFilter, GL_NEAREST);
  const EmbeddedImage atlas = fontAtlas();
  int mismatches = 0;
  for (int p = 0; p < 128 * 128; ++p) {
    const unsigned char v = atlas.pixels[p * 3];
    // Every RGBA channel of a texel, alpha included, must equal the atlas grey.
    for (int k = 0; k < 4; ++k) mismatches += texels[p * 4 + k] != v;
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
