#include "look/Areas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace look {

namespace {

using namespace ClipperLib;

// Nothing on a board lies a kilometre from the origin.
constexpr double kLimitMm = 1e6;
constexpr double kArcToleranceNm = kCurveToleranceMm * kNmPerMm;

bool usable(double x, double y) {
  return std::isfinite(x) && std::isfinite(y) && std::fabs(x) < kLimitMm && std::fabs(y) < kLimitMm;
}

template <typename P>
Path pathOf(const std::vector<P>& points, double P::*x, double P::*y) {
  Path path;
  path.reserve(points.size());
  for (const P& p : points)
    if (usable(p.*x, p.*y)) path.emplace_back(cInt(std::llround(p.*x * kNmPerMm)), cInt(std::llround(p.*y * kNmPerMm)));
  return path;
}

void collect(const PolyNode& node, std::vector<text::Polygon>& out) {
  for (const PolyNode* outer : node.Childs) {
    text::Polygon polygon;
    polygon.outline = contourOf(outer->Contour);
    for (const PolyNode* hole : outer->Childs) {
      polygon.holes.push_back(contourOf(hole->Contour));
      collect(*hole, out);
    }
    out.push_back(std::move(polygon));
  }
}

Paths clip(ClipType type, const Paths& a, const Paths& b) {
  Clipper clipper;
  clipper.AddPaths(a, ptSubject, true);
  clipper.AddPaths(b, ptClip, true);
  Paths out;
  clipper.Execute(type, out, pftNonZero, pftNonZero);
  return out;
}

}  // namespace

text::Contour contourOf(const Path& path) {
  text::Contour ring;
  ring.reserve(path.size());
  for (const IntPoint& p : path) ring.push_back({double(p.X) / kNmPerMm, double(p.Y) / kNmPerMm});
  return ring;
}

Path toPath(const std::vector<pcb::Point>& points) { return pathOf(points, &pcb::Point::X, &pcb::Point::Y); }
Path toPath(const std::vector<text::Point>& points) { return pathOf(points, &text::Point::x, &text::Point::y); }

void AreaBuilder::fill(Path ring) {
  if (ring.size() < 3) return;
  if (Area(ring) < 0) ReversePath(ring);
  fills_.push_back(std::move(ring));
}

void AreaBuilder::fillWithCuts(Path ring) {
  for (Path& part : splitAtCuts(std::move(ring))) fills_.push_back(std::move(part));
}

void AreaBuilder::fill(const text::Polygon& polygon) {
  Path outline = toPath(polygon.outline);
  if (outline.size() < 3) return;
  if (!Orientation(outline)) ReversePath(outline);
  fills_.push_back(std::move(outline));
  for (const text::Contour& hole : polygon.holes) {
    Path ring = toPath(hole);
    if (ring.size() < 3) continue;
    if (Orientation(ring)) ReversePath(ring);
    fills_.push_back(std::move(ring));
  }
}

void AreaBuilder::stroke(Path line, double widthMm) {
  if (line.empty() || !(widthMm > 0) || widthMm > kLimitMm) return;
  strokes_[cInt(std::llround(widthMm * kNmPerMm))].push_back(std::move(line));
}

void AreaBuilder::add(const Paths& area) { fills_.insert(fills_.end(), area.begin(), area.end()); }

Paths AreaBuilder::build() const {
  Clipper clipper;
  clipper.AddPaths(fills_, ptSubject, true);
  for (const auto& [width, lines] : strokes_) clipper.AddPaths(thicken(lines, width), ptSubject, true);
  Paths out;
  clipper.Execute(ctUnion, out, pftNonZero, pftNonZero);
  return out;
}

Paths splitAtCuts(Path ring) {
  Paths out;
  if (ring.size() < 3) return out;
  if (Area(ring) < 0) ReversePath(ring);
  // Walk the ring keeping the points not yet closed off; a point met again
  // closes the loop since its first visit, which leaves as a ring of its
  // own. Splitting a closed path where it passes a point twice keeps every
  // point's winding number, so the rings fill what the ring filled.
  struct Key {
    size_t operator()(const IntPoint& p) const { return std::hash<cInt>()(p.X * 1000003 ^ p.Y); }
  };
  std::unordered_map<IntPoint, size_t, Key> open;  // a point of the walk and its place in it
  open.reserve(ring.size());
  Path walk;
  walk.reserve(ring.size());
  auto close = [&](size_t from) {
    Path loop(walk.begin() + long(from), walk.end());
    for (size_t i = from + 1; i < walk.size(); ++i) open.erase(walk[i]);
    walk.resize(from + 1);
    if (loop.size() >= 3 && Area(loop) != 0) out.push_back(std::move(loop));
  };
  for (const IntPoint& p : ring) {
    const auto seen = open.find(p);
    if (seen != open.end()) {
      close(seen->second);
    } else {
      open.emplace(p, walk.size());
      walk.push_back(p);
    }
  }
  // The last point joins the first.
  if (!walk.empty()) close(0);
  return out;
}

Paths thicken(const Paths& lines, cInt width) {
  ClipperOffset offset(2, kArcToleranceNm);
  offset.AddPaths(lines, jtRound, etOpenRound);
  Paths thick;
  offset.Execute(thick, double(width) / 2);
  return thick;
}

Paths unite(const Paths& a, PolyFillType fill) {
  Clipper clipper;
  clipper.AddPaths(a, ptSubject, true);
  Paths out;
  clipper.Execute(ctUnion, out, fill, fill);
  return out;
}

Paths subtract(const Paths& a, const Paths& b) { return b.empty() ? a : clip(ctDifference, a, b); }
Paths uniteLess(const Paths& rings, const Paths& cut) { return rings.empty() ? Paths{} : clip(ctDifference, rings, cut); }
Paths intersect(const Paths& a, const Paths& b) { return a.empty() || b.empty() ? Paths{} : clip(ctIntersection, a, b); }

Paths grow(const Paths& area, double deltaMm) {
  if (deltaMm == 0 || !std::isfinite(deltaMm)) return area;
  ClipperOffset offset(2, kArcToleranceNm);
  offset.AddPaths(area, jtRound, etClosedPolygon);
  Paths out;
  offset.Execute(out, deltaMm * kNmPerMm);
  return out;
}

std::vector<text::Polygon> toPolygons(const Paths& area) {
  // Clipper's results turn outlines one way and holes the other; each hole
  // belongs to the smallest outline around it. Boxes rule out most
  // outlines before a point is tested against one.
  struct Ring {
    const Path* path;
    cInt minX, minY, maxX, maxY;
    double area;
  };
  std::vector<Ring> outers, holes;
  for (const Path& path : area) {
    if (path.size() < 3) continue;
    Ring ring{&path, path[0].X, path[0].Y, path[0].X, path[0].Y, Area(path)};
    for (const IntPoint& p : path) {
      ring.minX = std::min(ring.minX, p.X), ring.maxX = std::max(ring.maxX, p.X);
      ring.minY = std::min(ring.minY, p.Y), ring.maxY = std::max(ring.maxY, p.Y);
    }
    (ring.area > 0 ? outers : holes).push_back(ring);
  }
  std::vector<text::Polygon> out(outers.size());
  for (size_t i = 0; i < outers.size(); ++i) out[i].outline = contourOf(*outers[i].path);
  for (const Ring& hole : holes) {
    size_t best = outers.size();
    for (size_t i = 0; i < outers.size(); ++i) {
      const Ring& o = outers[i];
      if (hole.minX < o.minX || hole.maxX > o.maxX || hole.minY < o.minY || hole.maxY > o.maxY) continue;
      if (best < outers.size() && o.area >= outers[best].area) continue;
      // A vertex of the hole that lies strictly inside settles it.
      int inside = 0;
      for (const IntPoint& p : *hole.path) {
        inside = PointInPolygon(p, *o.path);
        if (inside != -1) break;
      }
      if (inside == 1) best = i;
    }
    // A hole that touches its outline may have its first vertex a rounding
    // off it, just outside: then most of its vertices settle it.
    const bool settled = best < outers.size();
    for (size_t i = 0; i < outers.size() && !settled; ++i) {
      const Ring& o = outers[i];
      if (hole.minX < o.minX || hole.maxX > o.maxX || hole.minY < o.minY || hole.maxY > o.maxY) continue;
      if (best < outers.size() && o.area >= outers[best].area) continue;
      int votes = 0;
      for (const IntPoint& p : *hole.path) {
        const int inside = PointInPolygon(p, *o.path);
        votes += inside == 1 ? 1 : inside == 0 ? -1 : 0;
      }
      if (votes > 0) best = i;
    }
    if (best < outers.size()) out[best].holes.push_back(contourOf(*hole.path));
  }
  return out;
}

double areaMm2(const Paths& area) {
  double nm2 = 0;
  for (const Path& path : area) nm2 += Area(path);
  return nm2 / (kNmPerMm * kNmPerMm);
}

}  // namespace look
