/*
 * Turns a board text or text box into drawable geometry. textGeometry expands variables into
 * shown, then layOut takes one source: the stored render cache, else a TrueType face from an
 * OutlineFontCache, else the stroke font, each fallback adding to the warning. A knockout then
 * replaces strokes and polygons with the text cut out of its grown box. textBoxGeometry places the
 * anchor inside the margins, wraps stroke-font text to the inner width and adds the closed border.
 */
#include "text/TextGeometry.h"

#include <algorithm>
#include <cmath>

#include "text/OutlineText.h"
#include "text/PolygonOps.h"
#include "text/StrokeText.h"
#include "text/Utf8.h"

namespace text {

namespace {

// A point relative to `origin` turned into the text's own frame (undoing
// the text's angle), and back.
Point intoFrame(Point p, Point origin, double cosA, double sinA) {
  // Inverse of outOfFrame, whose turn is the one TextPlacement uses to put a text on the board.
  const double dx = p.x - origin.x, dy = p.y - origin.y;
  return Point{dx * cosA - dy * sinA, dx * sinA + dy * cosA};
}

Point outOfFrame(Point p, Point origin, double cosA, double sinA) {
  return Point{origin.x + p.x * cosA + p.y * sinA, origin.y - p.x * sinA + p.y * cosA};
}

std::string encodeUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Breaks lines at spaces so that none is wider than `maxWidth` (a word
// wider than that keeps a line of its own).
template <typename Width>
std::string wrap(const std::string& shown, double maxWidth, Width&& width) {
  std::u32string out;
  bool firstLine = true;
  for (const auto& line : splitLines(decodeUtf8(shown))) {
    if (!firstLine) out += U'\n';
    firstLine = false;
    std::u32string current;
    size_t i = 0;
    // The `<=` handles the word after the last space too; an empty line gives one empty word and
    // stays empty.
    while (i <= line.size()) {
      size_t end = line.find(U' ', i);
      if (end == std::u32string::npos) end = line.size();
      std::u32string word = line.substr(i, end - i);
      // Runs of spaces survive as empty words, but leading spaces of an input line are dropped
      // while current is still empty.
      std::u32string candidate = current.empty() ? word : current + U' ' + word;
      // A word moves down only when the line already holds something, so a word wider than
      // maxWidth sits alone on its line.
      if (!current.empty() && width(candidate) > maxWidth) {
        out += current + U'\n';
        current = word;
      } else {
        current = candidate;
      }
      i = end + 1;
    }
    out += current;
  }
  return encodeUtf8(out);
}

// Needs out.shown set first. A render cache wins outright and leaves strokes and box empty.
void layOut(TextGeometry& out, const TextItem& item, const TextOptions& options) {
  if (!item.renderCache.empty()) {
    out.polygons = renderCachePolygons(item.renderCache);
    return;
  }
  if (!item.style.face.empty()) {
    OutlineFontCache& fonts = options.fonts ? *options.fonts : OutlineFontCache::shared();
    std::string error;
    bool found = fonts.with(item.style.face, item.style.bold, item.style.italic, &error, [&](const OutlineFont& font) {
      OutlineText laid = outlineText(out.shown, item.position, item.style, font, options.metrics);
      out.polygons = std::move(laid.polygons);
      out.box = std::move(laid.box);
    });
    if (found) return;
    // A face that cannot be found falls through to the stroke font below, with the reason in the
    // warning.
    out.warning = error + "; drawn in the stroke font";
  }
  StrokeText laid = strokeText(out.shown, item.position, item.style, options.metrics, options.strokeFont);
  if (!laid.error.empty()) out.warning = out.warning.empty() ? laid.error : out.warning + "; " + laid.error;
  out.strokes = std::move(laid.strokes);
  out.penWidth = laid.penWidth;
  out.box = std::move(laid.box);
}

}  // namespace

// Replaces any font already given for the family; findLocked serves it for every bold and italic
// style of that family before trying OutlineFont::find.
void OutlineFontCache::addFile(const std::string& family, std::unique_ptr<OutlineFont> font) {
  std::lock_guard<std::mutex> lock(mutex_);
  files_[family] = std::move(font);
}

OutlineFontCache& OutlineFontCache::shared() {
  static OutlineFontCache cache;
  return cache;
}

// Needs mutex_ held, as with() does. Failures are cached with their error too, so a missing face
// is searched for once per family and style.
const OutlineFont* OutlineFontCache::findLocked(const std::string& family, bool bold, bool italic, std::string* error) {
  auto file = files_.find(family);
  if (file != files_.end() && file->second) return file->second.get();
  auto key = std::make_tuple(family, bold, italic);
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    Entry entry;
    entry.font = OutlineFont::find(family, bold, italic, &entry.error);
    found = entries_.emplace(key, std::move(entry)).first;
  }
  if (!found->second.font && error) *error = found->second.error;
  return found->second.font.get();
}

TextGeometry textGeometry(const TextItem& item, const TextVariables& variables, const TextOptions& options) {
  TextGeometry out;
  out.shown = expandTextVariables(item.content, variables);
  layOut(out, item, options);
  // Runs after layout so it covers every source, render caches included; the strokes end up as
  // holes in the polygons, so they are dropped.
  if (item.knockout) {
    std::vector<Polygon> filled = filledPolygons(out);
    out.polygons = knockout(filled, item.position, item.style, knockoutMargin(item.style), &out.box);
    out.strokes.clear();
  }
  return out;
}

std::vector<Polygon> filledPolygons(const TextGeometry& geometry) {
  std::vector<Polygon> filled = thickenStrokes(geometry.strokes, geometry.penWidth);
  // Strokes and polygons are united only when both are present.
  if (geometry.polygons.empty()) return filled;
  if (filled.empty()) return geometry.polygons;
  filled.insert(filled.end(), geometry.polygons.begin(), geometry.polygons.end());
  return unite(filled);
}

// Example: a 1 mm text, thickness 0, not bold: pen 0.125, half of it 0.0625, a ninth of the height
// about 0.111, so the margin is about 0.111 mm.
double knockoutMargin(const TextStyle& style) { return std::max(penWidth(style) / 2, std::fabs(style.height) / 9); }

std::vector<Polygon> knockout(const std::vector<Polygon>& filled, Point position, const TextStyle& style, double margin,
                              std::vector<Point>* boxOut) {
  const double radians = style.angle * M_PI / 180.0;
  const double cosA = std::cos(radians), sinA = std::sin(radians);
  // Bounds taken in the text's frame keep the box along a turned text; its corners are turned back
  // onto the board below.
  Box inFrame;
  for (const auto& polygon : filled)
    for (const Point& p : polygon.outline) inFrame.add(intoFrame(p, position, cosA, sinA));
  // No filled points gives no polygons and leaves *boxOut untouched.
  if (inFrame.empty) return {};
  const Point corners[4] = {{inFrame.minX - margin, inFrame.minY - margin},
                            {inFrame.maxX + margin, inFrame.minY - margin},
                            {inFrame.maxX + margin, inFrame.maxY + margin},
                            {inFrame.minX - margin, inFrame.maxY + margin}};
  Polygon box;
  for (const Point& corner : corners) box.outline.push_back(outOfFrame(corner, position, cosA, sinA));
  if (boxOut) *boxOut = box.outline;
  return subtract({box}, filled);
}

TextBoxGeometry textBoxGeometry(const TextBoxItem& box, const TextVariables& variables, const TextOptions& options) {
  TextBoxGeometry out;
  if (box.corners.empty()) {
    out.text = textGeometry(box.text, variables, options);
    return out;
  }
  const TextStyle& style = box.text.style;
  const double radians = style.angle * M_PI / 180.0;
  const double cosA = std::cos(radians), sinA = std::sin(radians);
  // Measured in the text's frame about the first corner, so a box turned by the text's angle
  // becomes an upright rectangle here.
  const Point origin = box.corners.front();
  Box inFrame;
  for (const Point& corner : box.corners) inFrame.add(intoFrame(corner, origin, cosA, sinA));

  // The anchor inside the margins, by the text's justification.
  Point anchor;
  // Example: a box from 0 to 20 with 1 mm margins puts a centred anchor at (0 + 1 + 20 - 1) / 2 =
  // 10.
  switch (style.hAlign) {
    case HAlign::Left: anchor.x = inFrame.minX + box.marginLeft; break;
    case HAlign::Center: anchor.x = (inFrame.minX + box.marginLeft + inFrame.maxX - box.marginRight) / 2; break;
    case HAlign::Right: anchor.x = inFrame.maxX - box.marginRight; break;
  }
  switch (style.vAlign) {
    case VAlign::Top: anchor.y = inFrame.minY + box.marginTop; break;
    case VAlign::Center: anchor.y = (inFrame.minY + box.marginTop + inFrame.maxY - box.marginBottom) / 2; break;
    case VAlign::Bottom: anchor.y = inFrame.maxY - box.marginBottom; break;
  }
  TextItem placed = box.text;
  placed.position = outOfFrame(anchor, origin, cosA, sinA);
  // A text box keeps its text's own mirror (KiCad mirrors back-side boxes),
  // which turns left and right about the anchor; the anchor follows it.
  if (style.mirror) {
    Point mirroredAnchor = anchor;
    // Reflects the anchor about the box's middle: a left anchor at 1 in a box from 0 to 20 moves
    // to 19.
    mirroredAnchor.x = inFrame.minX + inFrame.maxX - anchor.x;
    placed.position = outOfFrame(mirroredAnchor, origin, cosA, sinA);
  }

  const double innerWidth = inFrame.width() - box.marginLeft - box.marginRight;
  // Expanded before wrapping; textGeometry below gets no variables, so text that came from a value
  // is not expanded again.
  const std::string shown = expandTextVariables(box.text.content, variables);
  // Only stroke-font texts without a render cache are wrapped, measured with strokeLineWidth;
  // others, and a box with no inner width, keep their lines as written.
  if (box.text.renderCache.empty() && innerWidth > 0 && options.strokeFont && style.face.empty()) {
    const StrokeFont& font = *options.strokeFont;
    placed.content = wrap(shown, innerWidth, [&](const std::u32string& line) { return strokeLineWidth(line, style, font); });
  } else {
    placed.content = shown;
  }
  out.text = textGeometry(placed, {}, options);
  out.text.shown = placed.content;

  // The border is closed by repeating the first corner.
  if (box.border && box.borderWidth > 0 && box.corners.size() >= 2) {
    out.border = box.corners;
    out.border.push_back(box.corners.front());
    out.borderWidth = box.borderWidth;
  }
  return out;
}

}  // namespace text
