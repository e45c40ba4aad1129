#pragma once
// Where the lines of a text go: KiCad's justification anchors, interline,
// italic slant, mirror and angle, shared by the stroke and outline fonts.

#include <string>
#include <vector>

#include "text/TextItem.h"

namespace text {

// KiCad's font metrics, as multiples of the glyph height: the distance
// between baselines (before the text's own line spacing) and the height of
// an overbar above the baseline.
struct FontMetrics {
  double interline;
  double overbar;
};
// KiCad 7 and later (its default font metrics).
constexpr FontMetrics kKicadMetrics{1.68, 1.23};
// KiCad 6 (measured from its text geometry).
constexpr FontMetrics kKicad6Metrics{1.61, 1.33};
// Slant of italic texts: x grows by this much per unit of height.
constexpr double kItalicTilt = 1.0 / 8;

std::vector<std::u32string> splitLines(const std::u32string& text);

// The angle a footprint text that KiCad keeps upright is drawn at (its
// angle on the board, footprint's turn included): turned half round when
// it would read upside down or from the left, so it reads from the bottom
// or the right; in [0, 180) degrees, as KiCad 6 draws them.
double uprightAngle(double degrees);

class TextPlacement {
 public:
  // lineWidths: each line's width in mm (the sum of its advances).
  TextPlacement(Point position, const TextStyle& style, const std::vector<double>& lineWidths,
                const FontMetrics& metrics = kKicadMetrics);

  // A point of line `line` given in the line's own frame (mm; x from the
  // line's start, y upwards from its baseline) on the board, slanted when
  // italic, then justified, mirrored and turned.
  Point place(size_t line, Point local) const;

  // The box of the lines' advances from the baseline to the capital height,
  // grown by `margin` on each side, as four corners on the board.
  std::vector<Point> box(double bottom, double top, double margin) const;

 private:
  Point toBoard(double x, double y) const;

  Point position_;
  TextStyle style_;
  std::vector<double> widths_;
  std::vector<double> lineX_;
  std::vector<double> baselineY_;
  double cos_ = 1, sin_ = 0;
};

}  // namespace text
