// Art of the six stock icons, 16 x 16 pixels each.
//
// One character a pixel, rows top to bottom; the palette below gives each
// character's colour. Magenta is the transparent background; black draws the
// outlines; dark magenta ('s') becomes a translucent shadow.
#include "data/IconData.h"

#include <cstring>

namespace {

const char* const kIconArt[kStockIconCount][kStockIconSize] = {
    // -1: blank page, top-right corner folded
    {
        "................",
        "..kkkkkkkkk.....",
        "..kwwwwwwwkk....",
        "..kwwwwwwwkWk...",
        "..kwwwwwwwkWWk..",
        "..kwwwwwwwkkkkk.",
        "..kwwwwwwwwwwwk.",
        "..kwwwwwwwwwwwk.",
        "..kwwwwwwwwwwwk.",
        "..kwwwwwwwwwwwk.",
        "..kwwwwwwwwwwwk.",
        "..kwwwwwwwwwwwk.",
        "..kwwwwwwwwwwwk.",
        "..kwwwwwwwwwwwks",
        "..kkkkkkkkkkkkks",
        "...sssssssssssss",
    },
    // -2: open folder
    {
        "................",
        "................",
        ".kkkkk..........",
        "kGGGGGk.........",
        "kgggggkkkkkkkk..",
        "kgggggggggggggk.",
        "kggggkkkkkkkkkkk",
        "kgggkGGGGGGGGGGk",
        "kgggkGGGGGGGGGk.",
        "kggkGGGGGGGGGGk.",
        "kggkGGGGGGGGGk..",
        "kgkGGGGGGGGGGk..",
        "kgkGGGGGGGGGk...",
        "kkkkkkkkkkkkk...",
        "................",
        "................",
    },
    // -3: floppy disk
    {
        "kkkkkkkkkkkkkkk.",
        "kgkwwwwwwwwwkgkk",
        "kgkwwwwwwwwwkggk",
        "kgkwkkkkkkkwkggk",
        "kgkwwwwwwwwwkggk",
        "kgkwkkkkkkwwkggk",
        "kgkwwwwwwwwwkggk",
        "kggkkkkkkkkkgggk",
        "kggggggggggggggk",
        "kggggggggggggggk",
        "kggkkkkkkkkkkggk",
        "kggkGGGGddGGkggk",
        "kggkGGGGddGGkggk",
        "kggkGGGGddGGkggk",
        "kgkkkkkkkkkkkkgk",
        "kkkkkkkkkkkkkkkk",
    },
    // -4: floppy disk with a plus sign
    {
        "kkkkkkkkkkkkkkk.",
        "kgkwwwwwwwwwkgkk",
        "kgkwwwwwwwwwkggk",
        "kgkwkkkkkkkwkggk",
        "kgkwwwwwwkkkkggk",
        "kgkwkkkkkkWWkggk",
        "kgkwwwwwwkWWkggk",
        "kggkkkkkkkWWkkkk",
        "kgggggkWWWWWWWWk",
        "kgggggkWWWWWWWWk",
        "kggkkkkkkkWWkkkk",
        "kggkGGGGdkWWkggk",
        "kggkGGGGdkWWkggk",
        "kggkGGGGdkkkkggk",
        "kgkkkkkkkkkkkkgk",
        "kkkkkkkkkkkkkkkk",
    },
    // -5: power symbol
    {
        "......kkkk......",
        "......kggk......",
        "......kggk......",
        "......kggk......",
        "..kkkkkggkkkkk..",
        ".kkggkkggkkggkk.",
        ".kgggkkggkkgggk.",
        ".kggkkkggkkkggk.",
        ".kggk.kggk.kggk.",
        ".kggk.kkkk.kggk.",
        ".kggkk....kkggk.",
        ".kgggkk..kkgggk.",
        ".kkgggkkkkgggkk.",
        "..kkggggggggkk..",
        "...kkggggggkk...",
        "....kkkkkkkk....",
    },
    // -6: closed box
    {
        "................",
        "................",
        "....kkkkkkkkkkk.",
        "...keeeeeeeeekBk",
        "..keeeeeeeeekBBk",
        ".keeeeeeeeekBBBk",
        "kkkkkkkkkkkkBBBk",
        "kbbbbbbbbbbkBBBk",
        "kbbbkkkkbbbkBBBk",
        "kbbbkeekbbbkBBBk",
        "kbbbkkkkbbbkBBk.",
        "kbbbbbbbbbbkBk..",
        "kbbbbbbbbbbkk...",
        "kkkkkkkkkkkk....",
        "................",
        "................",
    },
};

struct PaletteEntry {
  char key;
  unsigned char red, green, blue;
};

const PaletteEntry kPalette[] = {
    {'.', 255, 0, 255},    // background: magenta, fully transparent
    {'s', 128, 0, 128},    // shadow: dark magenta, half transparent black
    {'k', 0, 0, 0},        // outline: black
    {'w', 236, 238, 240},  // paper: near-white
    {'W', 255, 255, 255},  // white
    {'G', 200, 202, 204},  // light grey
    {'g', 140, 142, 146},  // mid grey
    {'d', 80, 82, 86},     // dark grey
    {'e', 226, 204, 160},  // beige
    {'b', 150, 96, 48},    // brown
    {'B', 110, 68, 32},    // dark brown
};

const PaletteEntry& paletteEntry(char key) {
  for (const PaletteEntry& e : kPalette)
    if (e.key == key) return e;
  return kPalette[0];  // unknown characters are background
}

struct IconPixels {
  unsigned char bytes[kStockIconCount][kStockIconSize * kStockIconSize * 3];

  IconPixels() {
    std::memset(bytes, 0, sizeof(bytes));
    for (int icon = 0; icon < kStockIconCount; ++icon) {
      for (int y = 0; y < kStockIconSize; ++y) {
        const char* row = kIconArt[icon][y];
        for (int x = 0; x < kStockIconSize; ++x) {
          const PaletteEntry& e = paletteEntry(*row);
          if (*row) ++row;  // a short row ends in background
          unsigned char* p = &bytes[icon][(y * kStockIconSize + x) * 3];
          p[0] = e.blue;
          p[1] = e.green;
          p[2] = e.red;
        }
      }
    }
  }
};

}  // namespace

EmbeddedImage stockIcon(int index) {
  if (index > -1 || index < -kStockIconCount) return EmbeddedImage{0, 0, 3, nullptr};
  static const IconPixels icons;
  return EmbeddedImage{kStockIconSize, kStockIconSize, 3, icons.bytes[-index - 1]};
}
