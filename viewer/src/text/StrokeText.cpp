#include "text/StrokeText.h"

#include <algorithm>
#include <cmath>

#include "text/Utf8.h"

namespace text {

namespace {

// KiCad's stroke glyphs stand this many capital heights above the layout's
// baseline, and left or right justified lines start this many glyph sizes
// (the smaller of width and height) inside the anchor; both measured from
// KiCad 6's own text geometry.
constexpr double kBaselineLift = 1.0 / 21;
constexpr double kJustifyInset = 0.13;

}  // namespace

double penWidth(const TextStyle& style) {
  const double asked = style.thickness > 0 ? style.thickness : std::fabs(style.width) / (style.bold ? 5.0 : 8.0);
  // KiCad keeps the pen within a quarter of the glyph's smaller side.
  return std::min(asked, 0.25 * std::min(std::fabs(style.width), std::fabs(style.height)));
}

double strokeLineWidth(const std::u32string& line, const TextStyle& style, const StrokeFont& font) {
  double units = 0;
  for (char32_t c : line) units += font.glyph(c == U'\t' ? U' ' : c).advance;
  return units * style.width / font.capHeight();
}

StrokeText strokeText(const std::string& shown, Point position, const TextStyle& style, double interlineRatio,
                      const StrokeFont* font) {
  StrokeText out;
  out.penWidth = penWidth(style);
  if (!font) {
    out.error = "no stroke font: " + StrokeFont::standardPath() + " cannot be read (install hershey-fonts-data)";
    return out;
  }
  const auto lines = splitLines(decodeUtf8(shown));
  std::vector<double> widths;
  for (const auto& line : lines) widths.push_back(strokeLineWidth(line, style, *font));
  TextPlacement placement(position, style, widths, interlineRatio);

  const double scaleX = style.width / font->capHeight();
  const double scaleY = style.height / font->capHeight();
  const double inset = kJustifyInset * std::min(std::fabs(style.width), std::fabs(style.height));
  const double startX = style.hAlign == HAlign::Left ? inset : style.hAlign == HAlign::Right ? -inset : 0;
  const double lift = kBaselineLift * style.height;
  for (size_t i = 0; i < lines.size(); ++i) {
    double x = startX;
    for (char32_t c : lines[i]) {
      const StrokeGlyph& glyph = font->glyph(c == U'\t' ? U' ' : c);
      for (const auto& stroke : glyph.strokes) {
        Polyline placed;
        placed.reserve(stroke.size());
        for (const Point& p : stroke)
          placed.push_back(placement.place(i, Point{x + p.x * scaleX, lift + p.y * scaleY}));
        out.strokes.push_back(std::move(placed));
      }
      x += glyph.advance * scaleX;
    }
  }
  out.box = placement.box(lift, lift + style.height, 0);
  return out;
}

}  // namespace text
