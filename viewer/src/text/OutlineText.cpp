#include "text/OutlineText.h"

#include "text/PolygonOps.h"
#include "text/Utf8.h"

namespace text {

namespace {

// How much a face without a bold style is thickened when bold is asked
// for, as a share of the capital height.
constexpr double kFakeBoldGrowth = 0.03;

}  // namespace

OutlineText outlineText(const std::string& shown, Point position, const TextStyle& style, const OutlineFont& font,
                        double interlineRatio) {
  OutlineText out;
  const double scaleX = style.width / font.capHeight();
  const double scaleY = style.height / font.capHeight();
  const auto lines = splitLines(decodeUtf8(shown));

  // Advances (with kerning) of every character, line by line.
  std::vector<std::vector<double>> starts(lines.size());
  std::vector<double> widths;
  std::vector<std::vector<OutlineGlyph>> glyphs(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    double x = 0;
    for (size_t k = 0; k < lines[i].size(); ++k) {
      const char32_t c = lines[i][k] == U'\t' ? U' ' : lines[i][k];
      if (k > 0) x += font.kerning(lines[i][k - 1], c);
      starts[i].push_back(x);
      glyphs[i].push_back(font.glyph(c));
      x += glyphs[i].back().advance;
    }
    widths.push_back(x * scaleX);
  }

  TextStyle placed = style;
  placed.italic = style.italic && !font.isItalic();
  TextPlacement placement(position, placed, widths, interlineRatio);
  std::vector<Contour> rings;
  for (size_t i = 0; i < lines.size(); ++i) {
    for (size_t k = 0; k < glyphs[i].size(); ++k) {
      for (const auto& ring : glyphs[i][k].rings) {
        Contour onBoard;
        onBoard.reserve(ring.size());
        for (const Point& p : ring)
          onBoard.push_back(placement.place(i, Point{(starts[i][k] + p.x) * scaleX, p.y * scaleY}));
        rings.push_back(std::move(onBoard));
      }
    }
  }
  out.polygons = fillNonZero(rings);
  if (style.bold && !font.isBold()) out.polygons = grow(out.polygons, kFakeBoldGrowth * style.height);
  out.box = placement.box(0, style.height, 0);
  return out;
}

std::vector<Polygon> renderCachePolygons(const std::vector<Polygon>& cache) {
  // Each cached polygon is one outline and its holes; joined with the
  // non-zero rule after setting their turns, glyphs that touch merge.
  std::vector<Contour> rings;
  for (const auto& polygon : cache) {
    Contour outline = polygon.outline;
    if (signedArea2(outline) < 0) outline.assign(polygon.outline.rbegin(), polygon.outline.rend());
    rings.push_back(std::move(outline));
    for (const auto& hole : polygon.holes) {
      Contour reversed = hole;
      if (signedArea2(reversed) > 0) reversed.assign(hole.rbegin(), hole.rend());
      rings.push_back(std::move(reversed));
    }
  }
  return fillNonZero(rings);
}

}  // namespace text
