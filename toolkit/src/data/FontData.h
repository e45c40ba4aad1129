#pragma once
// The built-in font: glyph art and widths, and the metrics table and atlas
// image built from them.

#include "EmbeddedImage.h"

constexpr int kFontLineHeight = 16;   // cell height, atlas rows per band
constexpr int kFontAtlasSize = 128;   // the atlas is square
constexpr int kFontFirstCode = 33;    // '!'
constexpr int kFontGlyphCount = 95;   // codes 33 to 127
constexpr int kFontBands = 8;         // bands of cells, tops every 16 rows
constexpr int kFontMetricsSize = 2 + 3 * kFontGlyphCount;  // 287 bytes
constexpr unsigned char kFontInk = 254;

// Number of glyphs in each band, in code order.
extern const int kFontBandGlyphs[kFontBands];
// Width in pixels of the glyphs for codes 33 to 127.
extern const unsigned char kFontWidths[kFontGlyphCount];
// The glyph art, one string per atlas row of a band; the glyphs of a row are
// separated by '|', '#' is ink and any other character background.
extern const char* const kFontArt[kFontBands][kFontLineHeight];

// The metrics table: line height, atlas size, then x, y (top left in the
// atlas) and width of each glyph for codes 33 to 127. In every band the first
// glyph starts at x = 2 and each further one 2 pixels after the previous one.
const unsigned char* fontMetrics();

// The 128 x 128 atlas, 3 equal bytes a pixel: 0 background, 254 ink.
EmbeddedImage fontAtlas();
