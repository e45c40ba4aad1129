// Glyph widths of the built-in font and the metrics table derived from them.
#include "data/FontData.h"

const int kFontBandGlyphs[kFontBands] = {14, 13, 11, 12, 11, 13, 13, 8};

const unsigned char kFontWidths[kFontGlyphCount] = {
    // ! " # $ % & ' ( ) * + , - .
    5, 5, 10, 8, 13, 5, 3, 6, 6, 9, 9, 5, 7, 5,
    // / 0 1 2 3 4 5 6 7 8 9 : ;
    6, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 6, 6,
    // < = > ? @ A B C D E F
    9, 9, 9, 7, 13, 9, 8, 9, 9, 8, 8,
    // G H I J K L M N O P Q R
    9, 9, 5, 6, 8, 7, 11, 9, 10, 8, 10, 8,
    // S T U V W X Y Z [ \ ]
    9, 9, 9, 9, 13, 9, 9, 9, 6, 6, 6,
    // ^ _ ` a b c d e f g h i j
    11, 8, 8, 8, 8, 8, 8, 8, 5, 8, 8, 3, 4,
    // k l m n o p q r s t u v w
    7, 3, 11, 8, 8, 8, 8, 5, 7, 6, 8, 8, 11,
    // x y z { | } ~ DEL
    7, 8, 7, 8, 7, 8, 11, 13,
};

namespace {

struct MetricsTable {
  unsigned char bytes[kFontMetricsSize];

  MetricsTable() {
    bytes[0] = kFontLineHeight;
    bytes[1] = kFontAtlasSize;
    int glyph = 0;
    for (int band = 0; band < kFontBands; ++band) {
      int x = 2;
      for (int i = 0; i < kFontBandGlyphs[band]; ++i, ++glyph) {
        unsigned char* entry = bytes + 2 + 3 * glyph;
        entry[0] = static_cast<unsigned char>(x);
        entry[1] = static_cast<unsigned char>(band * kFontLineHeight);
        entry[2] = kFontWidths[glyph];
        x += kFontWidths[glyph] + 2;
      }
    }
  }
};

}  // namespace

const unsigned char* fontMetrics() {
  static const MetricsTable table;
  return table.bytes;
}
