#include "text/OutlineText.h"

#include "text/PolygonOps.h"
#include "text/TextMarkup.h"
#include "text/Utf8.h"

namespace text {

namespace {

// How much a face without a bold style is thickened when bold is asked
// for, and how thick overbars are, as shares of the capital height.
constexpr double kFakeBoldGrowth = 0.03;
constexpr double kOverbarThickness = 0.07;

struct PlacedGlyph {
  double x;      // origin along the line, font units at full size
  double scale;  // script scale
  double rise;   // baseline shift, in glyph heights
  const OutlineGlyph* glyph;
};

}  // namespace

OutlineText outlineText(const std::string& shown, Point position, const TextStyle& style, const OutlineFont& font,
                        const FontMetrics& metrics) {
  OutlineText out;
  const double unitX = style.width / font.capHeight();
  const double unitY = style.height / font.capHeight();
  const auto lines = splitLines(decodeUtf8(shown));

  // Glyphs with their origins (kerning included) and overbar spans, line by line.
  std::vector<std::vector<PlacedGlyph>> glyphs(lines.size());
  std::vector<std::vector<std::pair<double, double>>> overbars(lines.size());
  std::vector<double> widths;
  for (size_t i = 0; i < lines.size(); ++i) {
    double x = 0;
    char32_t previous = 0;
    for (const MarkupRun& run : parseMarkup(lines[i])) {
      const double scale = scriptScale(run.script);
      const double start = x;
      for (char32_t c : run.text) {
        if (c == U'\t') c = U' ';
        if (previous) x += font.kerning(previous, c) * scale;
        PlacedGlyph placed{x, scale, scriptRise(run.script), &font.glyph(c)};
        x += placed.glyph->advance * scale;
        glyphs[i].push_back(std::move(placed));
        previous = c;
      }
      if (run.overbar) {
        if (!overbars[i].empty() && overbars[i].back().second == start)
          overbars[i].back().second = x;
        else
          overbars[i].emplace_back(start, x);
      }
    }
    widths.push_back(x * unitX);
  }

  TextStyle slant = style;
  slant.italic = style.italic && !font.isItalic();
  TextPlacement placement(position, slant, widths, metrics);
  std::vector<Contour> rings, bars;
  for (size_t i = 0; i < lines.size(); ++i) {
    for (const PlacedGlyph& g : glyphs[i]) {
      for (const auto& ring : g.glyph->rings) {
        Contour onBoard;
        onBoard.reserve(ring.size());
        for (const Point& p : ring)
          onBoard.push_back(placement.place(
              i, Point{(g.x + p.x * g.scale) * unitX, g.rise * style.height + p.y * g.scale * unitY}));
        rings.push_back(std::move(onBoard));
      }
    }
    for (const auto& [from, to] : overbars[i]) {
      const double y = metrics.overbar * style.height;
      const double half = kOverbarThickness * style.height / 2;
      bars.push_back({placement.place(i, Point{from * unitX, y - half}), placement.place(i, Point{to * unitX, y - half}),
                       placement.place(i, Point{to * unitX, y + half}), placement.place(i, Point{from * unitX, y + half})});
    }
  }
  // Mirroring turns every ring the other way; the non-zero rule fills either.
  // Overbars are joined after, so their turn does not matter.
  out.polygons = fillNonZero(rings);
  if (!bars.empty()) {
    for (auto& bar : fillNonZero(bars)) out.polygons.push_back(std::move(bar));
    out.polygons = unite(out.polygons);
  }
  if (style.bold && !font.isBold()) out.polygons = grow(out.polygons, kFakeBoldGrowth * style.height);
  out.box = placement.box(0, style.height, 0);
  return out;
}

std::vector<Polygon> renderCachePolygons(const std::vector<Polygon>& cache) {
  // Each cached polygon is one outline and its holes, whichever way its
  // writer turned them; glyphs that touch merge.
  return unite(cache);
}

}  // namespace text
