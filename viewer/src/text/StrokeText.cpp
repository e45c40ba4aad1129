/*
 * Lays out texts in the stroke font as pen polylines on the board. Each line is first measured
 * with strokeLineWidth() so that TextPlacement can anchor, mirror and rotate it. The same glyph
 * advances then place every stroke point through placement.place() in that line's frame. Overbars
 * come out as extra two-point strokes, and penWidth and the box are filled in for whoever thickens
 * and frames the strokes.
 */
#include "text/StrokeText.h"

#include <algorithm>
#include <cmath>

#include "text/TextMarkup.h"
#include "text/Utf8.h"

namespace text {

namespace {

// KiCad's stroke glyphs stand this many capital heights above the layout's
// baseline, and left or right justified lines start this many glyph sizes
// (the smaller of width and height) inside the anchor; both measured from
// KiCad 6's own text geometry.
constexpr double kBaselineLift = 1.0 / 21;
// E.g. with width 1.0 and height 1.2, a left-justified line starts 0.13 mm inside its anchor.
constexpr double kJustifyInset = 0.13;

// A tab takes a space's glyph, both in measuring and in drawing, so widths and drawn strokes
// agree.
const StrokeGlyph& glyphOf(const StrokeFont& font, char32_t c) { return font.glyph(c == U'\t' ? U' ' : c); }

}  // namespace

// Sums advances per markup run, scaled by the run's script; e.g. "AB" is 18 + 21 = 39 units, which
// is 39/21 ≈ 1.86 mm at width 1. The justification inset is not included.
double strokeLineWidth(const std::u32string& line, const TextStyle& style, const StrokeFont& font) {
  double units = 0;
  for (const MarkupRun& run : parseMarkup(line)) {
    double runUnits = 0;
    for (char32_t c : run.text) runUnits += glyphOf(font, c).advance;
    units += runUnits * scriptScale(run.script);
  }
  return units * style.width / font.capHeight();
}

StrokeText strokeText(const std::string& shown, Point position, const TextStyle& style, const FontMetrics& metrics,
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
  TextPlacement placement(position, style, widths, metrics);

  const double unitX = style.width / font->capHeight();
  const double unitY = style.height / font->capHeight();
  const double inset = kJustifyInset * std::min(std::fabs(style.width), std::fabs(style.height));
  // Centred lines take no inset; a right-justified line moves the other way, to negative x.
  const double startX = style.hAlign == HAlign::Left ? inset : style.hAlign == HAlign::Right ? -inset : 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    double x = startX;
    // The overbar being drawn: from where it started; < 0 when none.
    bool inOverbar = false;
    double overbarStart = 0;
    // Closes a pending overbar at `end` as a straight stroke at the metrics' overbar height.
    auto endOverbar = [&](double end) {
      if (!inOverbar) return;
      const double y = metrics.overbar * style.height;
      out.strokes.push_back({placement.place(i, Point{overbarStart, y}), placement.place(i, Point{end, y})});
      inOverbar = false;
    };
    for (const MarkupRun& run : parseMarkup(lines[i])) {
      // Runs with an overbar that follow one another share one bar; a run without one closes it at
      // that run's start.
      if (run.overbar && !inOverbar) {
        inOverbar = true;
        overbarStart = x;
      } else if (!run.overbar) {
        endOverbar(x);
      }
      const double scale = scriptScale(run.script);
      // The lift is scaled with the script, so sub- and superscripts sit in proportion to their
      // size.
      const double baseline = scriptRise(run.script) * style.height + kBaselineLift * style.height * scale;
      for (char32_t c : run.text) {
        const StrokeGlyph& glyph = glyphOf(*font, c);
        for (const auto& stroke : glyph.strokes) {
          Polyline placed;
          placed.reserve(stroke.size());
          for (const Point& p : stroke)
            placed.push_back(placement.place(i, Point{x + p.x * unitX * scale, baseline + p.y * unitY * scale}));
          out.strokes.push_back(std::move(placed));
        }
        x += glyph.advance * unitX * scale;
      }
    }
    // Closes an overbar that runs to the end of the line.
    endOverbar(x);
  }
  const double lift = kBaselineLift * style.height;
  // The box spans from the lifted baseline to a capital height above it, matching where the glyphs
  // stand.
  out.box = placement.box(lift, lift + style.height, 0);
  return out;
}

}  // namespace text
