#pragma once
// Areas in Clipper's integer nanometres, and the few operations the look
// needs on them: gathering filled shapes and pen strokes into one area,
// unions, differences, intersections and growing.

#include <clipper.hpp>

#include <map>
#include <vector>

#include "kicad/KicadGeometry.h"
#include "pcb/Geometry.h"
#include "text/TextShapes.h"

namespace look {

using Path = ClipperLib::Path;
using Paths = ClipperLib::Paths;

constexpr double kNmPerMm = 1e6;

// Curves are cut into chords within KiCad's tolerance (see KicadGeometry.h).
using kicad::curveSegments;
using kicad::kCurveToleranceMm;

// The points as a path; points too far out or not finite are left out.
Path toPath(const std::vector<pcb::Point>& points);
Path toPath(const std::vector<text::Point>& points);
// The path in millimetres.
text::Contour contourOf(const Path& path);

// Everything drawn on one layer: filled rings (the non-zero rule, each
// ring turned to count once) and round-pen strokes, gathered by pen width
// so that each width is thickened once.
class AreaBuilder {
 public:
  // A filled area: an outline (or a ring that holds its holes joined by
  // cuts), turned so that it fills.
  void fill(Path ring);
  // An outline and its holes.
  void fill(const text::Polygon& polygon);
  // A ring with its holes joined by cuts (see splitAtCuts).
  void fillWithCuts(Path ring);
  // An open run of points drawn with a round pen; a single point is a dot.
  void stroke(Path line, double widthMm);
  // Areas already worked out.
  void add(const Paths& area);
  bool empty() const { return fills_.empty() && strokes_.empty(); }
  Paths build() const;
  // What was gathered: filled rings, each turned to fill, and lines by pen
  // width in nanometres.
  const Paths& fills() const { return fills_; }
  const std::map<ClipperLib::cInt, Paths>& strokes() const { return strokes_; }

 private:
  Paths fills_;
  std::map<ClipperLib::cInt, Paths> strokes_;
};

// A filled ring whose holes are joined to its outline by zero-width cuts
// (as board files store zone fills), as separate rings: the outline turned
// to fill and its holes turned the other way, each cut's two edges dropped.
// Uniting these is far cheaper than uniting the ring with its cuts, and
// covers the same area.
Paths splitAtCuts(Path ring);

// Lines drawn with a round pen `width` nanometres wide, as one area.
Paths thicken(const Paths& lines, ClipperLib::cInt width);

Paths unite(const Paths& a, ClipperLib::PolyFillType fill = ClipperLib::pftNonZero);
// a less b; a as it is when b is empty.
Paths subtract(const Paths& a, const Paths& b);
// The union of rings (overlapping as they may) less cut.
Paths uniteLess(const Paths& rings, const Paths& cut);
Paths intersect(const Paths& a, const Paths& b);
// Grown outwards by deltaMm (shrunk when negative), corners rounded.
Paths grow(const Paths& area, double deltaMm);

// The area as polygons with holes, in millimetres.
std::vector<text::Polygon> toPolygons(const Paths& area);

// The enclosed area in square millimetres, holes taken away (as Clipper
// returns areas: outlines turning one way, holes the other).
double areaMm2(const Paths& area);

}  // namespace look
