#pragma once
// Texts in KiCad's stroke font laid out as pen strokes on the board.

#include <string>
#include <vector>

#include "text/StrokeFont.h"
#include "text/TextItem.h"
#include "text/TextPlacement.h"

namespace text {

struct StrokeText {
  // Pen strokes in mm in the board's frame (overbars included); each is
  // drawn with a round pen of width penWidth.
  std::vector<Polyline> strokes;
  double penWidth = 0;
  // The lines' boxes (advances from baseline to capital height) as corners
  // on the board, for hit boxes.
  std::vector<Point> box;
  // Why nothing was laid out (the stroke font is missing); empty otherwise.
  std::string error;
};

// Lays out `shown` (the text with variables already expanded; '\n' starts a
// new line; KiCad's ~{} _{} ^{} markup) at `position` in `style`, as KiCad
// places stroke texts.
StrokeText strokeText(const std::string& shown, Point position, const TextStyle& style,
                      const FontMetrics& metrics = kKicadMetrics, const StrokeFont* font = StrokeFont::standard());

// Width of one line of stroke text in mm: the sum of its advances (markup
// applied).
double strokeLineWidth(const std::u32string& line, const TextStyle& style, const StrokeFont& font);

}  // namespace text
