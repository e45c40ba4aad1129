#pragma once
// Texts in KiCad's stroke font laid out as pen strokes on the board.

#include <string>
#include <vector>

#include "text/StrokeFont.h"
#include "text/TextItem.h"
#include "text/TextPlacement.h"

namespace text {

struct StrokeText {
  // Pen strokes in mm in the board's frame; each is drawn with a round pen
  // of width penWidth.
  std::vector<Polyline> strokes;
  double penWidth = 0;
  // The lines' boxes (advances from baseline to capital height) as corners
  // on the board, for knockouts and hit boxes.
  std::vector<Point> box;
  // Why nothing was laid out (the stroke font is missing); empty otherwise.
  std::string error;
};

// Lays out `shown` (the text with variables already expanded; '\n' starts a
// new line) at `position` in `style`, as KiCad places stroke texts.
StrokeText strokeText(const std::string& shown, Point position, const TextStyle& style,
                      double interlineRatio = kInterlineRatio, const StrokeFont* font = StrokeFont::standard());

// Width of one line of stroke text in mm: the sum of its advances.
double strokeLineWidth(const std::u32string& line, const TextStyle& style, const StrokeFont& font);

}  // namespace text
