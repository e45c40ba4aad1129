#pragma once
// A text as a KiCad board describes it: what it says, where its anchor is,
// and how it is set. Plain data, filled by the board reader and handed to
// the text layouts.

#include <string>
#include <vector>

#include "text/TextShapes.h"

namespace text {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextStyle {
  // Glyph size in mm. KiCad writes (size HEIGHT WIDTH); for the stroke font
  // the height is the height of a capital letter.
  double width = 1.0;
  double height = 1.0;
  // Pen width in mm; 0 means KiCad's default for the size (see penWidth()).
  double thickness = 0.0;
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Center;
  // Degrees, counter-clockwise as the board is seen from the front.
  double angle = 0.0;
  // Back-side texts are mirrored about their anchor.
  bool mirror = false;
  bool italic = false;
  bool bold = false;
  // Multiplies the font's interline (KiCad 7+ (line_spacing ...)).
  double lineSpacing = 1.0;
  // TrueType face name ((font (face "...")) in KiCad 7+); empty for
  // KiCad's stroke font.
  std::string face;
};

// The pen width a stroke text is drawn with: its own thickness, else
// KiCad's default of an eighth of the glyph width (a fifth when bold); at
// most a quarter of the glyph's smaller side, as KiCad clamps it.
double penWidth(const TextStyle& style);

struct TextItem {
  // The text as written in the file (variables not yet expanded).
  std::string content;
  // The anchor, in mm in the board's frame (y downwards).
  Point position;
  TextStyle style;
  // Drawn cut out of a box around it ((layer ... knockout)).
  bool knockout = false;
  // The outline polygons KiCad 7+ stores with a TrueType text
  // ((render_cache ...)), already placed on the board; empty when absent.
  std::vector<Polygon> renderCache;
};

// A text box: a text set inside a rectangle or a turned quadrilateral, with
// an optional border. The text's anchor and justification are worked out
// from the box and its margins (textInBox()).
struct TextBoxItem {
  TextItem text;
  // Corners of the box in order, in mm (two opposite corners of a
  // rectangle give four corners here).
  std::vector<Point> corners;
  // Space between the box and the text: left, top, right, bottom, in mm.
  double marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
  bool border = true;
  double borderWidth = 0.1;
};

}  // namespace text
