#pragma once
// A board text made into geometry, whichever way KiCad would draw it: stroke
// font, stored outlines (render cache), a TrueType face, knocked out of its
// box; and text boxes with their border.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "text/OutlineFont.h"
#include "text/StrokeFont.h"
#include "text/TextItem.h"
#include "text/TextPlacement.h"
#include "text/TextVariables.h"

namespace text {

// TrueType faces found through fontconfig, each looked up once. Safe to
// share between threads.
class OutlineFontCache {
 public:
  // Runs `use` with the face of that family and style while holding the
  // cache's lock; returns false with the reason in *error when fontconfig
  // has no face of that family.
  template <typename Use>
  bool with(const std::string& family, bool bold, bool italic, std::string* error, Use&& use) {
    std::lock_guard<std::mutex> lock(mutex_);
    const OutlineFont* font = findLocked(family, bold, italic, error);
    if (!font) return false;
    use(*font);
    return true;
  }
  // Serves every family from one font file (tests, or a face shipped with a board).
  void addFile(const std::string& family, std::unique_ptr<OutlineFont> font);
  static OutlineFontCache& shared();

 private:
  const OutlineFont* findLocked(const std::string& family, bool bold, bool italic, std::string* error);
  struct Entry {
    std::unique_ptr<OutlineFont> font;
    std::string error;
  };
  std::mutex mutex_;
  std::map<std::tuple<std::string, bool, bool>, Entry> entries_;
  std::map<std::string, std::unique_ptr<OutlineFont>> files_;
};

struct TextOptions {
  const StrokeFont* strokeFont = StrokeFont::standard();
  // KiCad 7+'s interline and overbar by default; kKicad6Metrics for KiCad 6 looks.
  FontMetrics metrics = kKicadMetrics;
  // Where TrueType faces are found; nullptr for OutlineFontCache::shared().
  OutlineFontCache* fonts = nullptr;
};

struct TextGeometry {
  // The text as drawn: variables expanded.
  std::string shown;
  // Stroke-font texts: pen strokes drawn with a round pen of penWidth.
  std::vector<Polyline> strokes;
  double penWidth = 0;
  // Filled areas with holes: TrueType texts, render caches and knockouts
  // (a knockout's strokes are already cut out of its box here).
  std::vector<Polygon> polygons;
  // The text's box as four corners on the board (for a knockout, the box
  // the text is cut out of).
  std::vector<Point> box;
  // What was not drawn as asked (a face not installed: drawn in the stroke
  // font instead; the stroke font missing); empty when all went well.
  std::string warning;
};

// The geometry of a board or footprint text; `variables` fill ${NAME}, %R
// and %V. A TrueType text uses its render cache when it has one, else its
// face through fontconfig, else (with a warning) the stroke font.
TextGeometry textGeometry(const TextItem& item, const TextVariables& variables, const TextOptions& options = {});

// Everything the text covers as filled polygons: strokes thickened by
// their pen and joined with any polygons.
std::vector<Polygon> filledPolygons(const TextGeometry& geometry);

// KiCad's knockout margin around a text: half the pen width or a ninth of
// the glyph height, whichever is more.
double knockoutMargin(const TextStyle& style);

// `filled` (a text's filled shape, anchored at `position` and turned by
// style.angle) cut out of its box: the rectangle along the text that holds
// it, grown by `margin`. The box's corners go to *box when given.
std::vector<Polygon> knockout(const std::vector<Polygon>& filled, Point position, const TextStyle& style, double margin,
                              std::vector<Point>* box = nullptr);

struct TextBoxGeometry {
  TextGeometry text;
  // The border as a closed polyline (first point repeated) drawn with a
  // round pen of borderWidth; empty without a border.
  Polyline border;
  double borderWidth = 0;
};

// A text box: its text wrapped at spaces to the width between its margins
// and placed inside by its justification, and its border.
TextBoxGeometry textBoxGeometry(const TextBoxItem& box, const TextVariables& variables, const TextOptions& options = {});

}  // namespace text
