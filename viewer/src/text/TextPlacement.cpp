/*
 * Works out where each line of a text lands: the constructor fixes every line's start x and
 * baseline y in the text's frame from justification and interline, and place() and box() map frame
 * points onto the board through toBoard(), which mirrors x and then turns about the anchor.
 */
#include "text/TextPlacement.h"

#include <algorithm>
#include <cmath>

namespace text {

// Always gives at least one line; '\r' is dropped, and a trailing '\n' adds an empty last line.
std::vector<std::u32string> splitLines(const std::u32string& text) {
  std::vector<std::u32string> lines(1);
  for (char32_t c : text) {
    if (c == U'\n')
      lines.emplace_back();
    else if (c != U'\r')
      lines.back() += c;
  }
  return lines;
}

double uprightAngle(double degrees) {
  // Example: 270 and -90 both give 90. The last check catches a tiny negative angle that becomes
  // exactly 360 after adding 360.
  if (!std::isfinite(degrees)) return 0;
  double angle = std::fmod(degrees, 360.0);
  if (angle < 0) angle += 360;
  if (angle >= 180) angle -= 180;
  return angle >= 180 ? 0 : angle;
}

TextPlacement::TextPlacement(Point position, const TextStyle& style, const std::vector<double>& lineWidths,
                             const FontMetrics& metrics)
    : position_(position), style_(style), widths_(lineWidths) {
  const double height = style.height;
  const double interline = height * metrics.interline * style.lineSpacing;
  // No widths still yields one line, of width 0.
  const size_t count = std::max<size_t>(1, lineWidths.size());
  // The text's frame has y downwards like the board. The first baseline sits
  // a capital height below the anchor for top justification, half of one for
  // centre; the whole block moves up by the interlines below it for centre
  // and bottom.
  double firstBaseline = 0;
  switch (style.vAlign) {
    case VAlign::Top: firstBaseline = height; break;
    // Example: height 1, interline 1.68, three lines, centred: baselines at -1.18, 0.5 and 2.18,
    // so the middle one sits half a capital below the anchor.
    case VAlign::Center: firstBaseline = height / 2 - (count - 1) * interline / 2; break;
    case VAlign::Bottom: firstBaseline = -double(count - 1) * interline; break;
  }
  for (size_t i = 0; i < count; ++i) {
    double width = i < lineWidths.size() ? lineWidths[i] : 0;
    double x = 0;
    switch (style.hAlign) {
      case HAlign::Left: x = 0; break;
      case HAlign::Center: x = -width / 2; break;
      case HAlign::Right: x = -width; break;
    }
    lineX_.push_back(x);
    baselineY_.push_back(firstBaseline + i * interline);
  }
  const double radians = style.angle * M_PI / 180.0;
  cos_ = std::cos(radians);
  sin_ = std::sin(radians);
}

Point TextPlacement::toBoard(double x, double y) const {
  if (style_.mirror) x = -x;
  // Counter-clockwise as seen with y downwards.
  return Point{position_.x + x * cos_ + y * sin_, position_.y - x * sin_ + y * cos_};
}

Point TextPlacement::place(size_t line, Point local) const {
  // An out-of-range line takes the last line's place; local y is negated because the frame has y
  // downwards.
  line = std::min(line, lineX_.size() - 1);
  double x = local.x + (style_.italic ? local.y * kItalicTilt : 0);
  return toBoard(lineX_[line] + x, baselineY_[line] - local.y);
}

std::vector<Point> TextPlacement::box(double bottom, double top, double margin) const {
  double minX = 0, maxX = 0;
  for (size_t i = 0; i < lineX_.size(); ++i) {
    double width = i < widths_.size() ? widths_[i] : 0;
    if (i == 0 || lineX_[i] < minX) minX = lineX_[i];
    if (i == 0 || lineX_[i] + width > maxX) maxX = lineX_[i] + width;
  }
  double minY = baselineY_.front() - top - margin;
  double maxY = baselineY_.back() - bottom + margin;
  minX -= margin;
  maxX += margin;
  return {toBoard(minX, minY), toBoard(maxX, minY), toBoard(maxX, maxY), toBoard(minX, maxY)};
}

}  // namespace text
