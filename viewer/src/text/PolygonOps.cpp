#include "text/PolygonOps.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

namespace text {

namespace {

// Clipper works in integers: nanometres, as KiCad does.
constexpr double kScale = 1e6;
// Anything farther than a kilometre from the origin is not a board text.
constexpr double kLimit = 1e6;

bool usable(Point p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < kLimit && std::fabs(p.y) < kLimit;
}

ClipperLib::Path toPath(const std::vector<Point>& points) {
  ClipperLib::Path path;
  path.reserve(points.size());
  for (const Point& p : points)
    if (usable(p)) path.emplace_back(ClipperLib::cInt(std::llround(p.x * kScale)), ClipperLib::cInt(std::llround(p.y * kScale)));
  return path;
}

Contour toContour(const ClipperLib::Path& path) {
  Contour ring;
  ring.reserve(path.size());
  for (const auto& p : path) ring.push_back(Point{double(p.X) / kScale, double(p.Y) / kScale});
  return ring;
}

// Outer rings and their holes; islands inside holes become polygons of their own.
void collect(const ClipperLib::PolyNode& node, std::vector<Polygon>& out) {
  for (const ClipperLib::PolyNode* outer : node.Childs) {
    Polygon polygon;
    polygon.outline = toContour(outer->Contour);
    for (const ClipperLib::PolyNode* hole : outer->Childs) {
      polygon.holes.push_back(toContour(hole->Contour));
      collect(*hole, out);
    }
    out.push_back(std::move(polygon));
  }
}

// Outlines one way round and holes the other, whatever way they came, so the
// non-zero rule fills the polygons as meant.
ClipperLib::Paths toPaths(const std::vector<Polygon>& polygons) {
  ClipperLib::Paths paths;
  auto add = [&paths](const Contour& ring, bool outer) {
    auto path = toPath(ring);
    if (path.size() < 3) return;
    if (ClipperLib::Orientation(path) != outer) ClipperLib::ReversePath(path);
    paths.push_back(std::move(path));
  };
  for (const auto& polygon : polygons) {
    add(polygon.outline, true);
    for (const auto& hole : polygon.holes) add(hole, false);
  }
  return paths;
}

// The union of paths under the non-zero rule, outlines with their holes;
// nothing when Clipper refuses them.
std::vector<Polygon> unionOf(const ClipperLib::Paths& paths) {
  std::vector<Polygon> out;
  if (paths.empty()) return out;
  ClipperLib::Clipper clipper;
  ClipperLib::PolyTree tree;
  try {
    clipper.AddPaths(paths, ClipperLib::ptSubject, true);
    clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  } catch (const ClipperLib::clipperException&) {
    return out;
  }
  collect(tree, out);
  return out;
}

}  // namespace

std::vector<Polygon> fillNonZero(const std::vector<Contour>& rings) {
  ClipperLib::Paths paths;
  for (const auto& ring : rings) {
    auto path = toPath(ring);
    if (path.size() >= 3) paths.push_back(std::move(path));
  }
  return unionOf(paths);
}

std::vector<Polygon> thickenStrokes(const std::vector<Polyline>& lines, double penWidth) {
  std::vector<Polygon> out;
  if (!(penWidth > 0) || penWidth > kLimit) return out;
  ClipperLib::ClipperOffset offset;
  // Round ends and joins within 1 % of the pen (at least a micrometre) of
  // the true circle: invisible, and far fewer points than a fixed fine step.
  offset.ArcTolerance = std::max(0.001, 0.01 * penWidth) * kScale;
  for (const auto& line : lines) {
    auto path = toPath(line);
    if (path.empty()) continue;
    // A dot (a single point, or a stroke that returns on itself) is still drawn as a round dot.
    if (path.size() == 1) path.push_back(path.front());
    offset.AddPath(path, ClipperLib::jtRound, ClipperLib::etOpenRound);
  }
  ClipperLib::PolyTree tree;
  try {
    offset.Execute(tree, penWidth / 2 * kScale);
  } catch (const ClipperLib::clipperException&) {
    return out;
  }
  collect(tree, out);
  return out;
}

std::vector<Polygon> unite(const std::vector<Polygon>& polygons) { return unionOf(toPaths(polygons)); }

std::vector<Polygon> grow(const std::vector<Polygon>& polygons, double delta) {
  std::vector<Polygon> out;
  if (!std::isfinite(delta) || std::fabs(delta) > kLimit) return out;
  ClipperLib::ClipperOffset offset;
  offset.ArcTolerance = 0.001 * kScale;
  offset.AddPaths(toPaths(polygons), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  ClipperLib::PolyTree tree;
  try {
    offset.Execute(tree, delta * kScale);
  } catch (const ClipperLib::clipperException&) {
    return out;
  }
  collect(tree, out);
  return out;
}

std::vector<Polygon> subtract(const std::vector<Polygon>& area, const std::vector<Polygon>& cut) {
  std::vector<Polygon> out;
  ClipperLib::Clipper clipper;
  ClipperLib::PolyTree tree;
  try {
    clipper.AddPaths(toPaths(area), ClipperLib::ptSubject, true);
    clipper.AddPaths(toPaths(cut), ClipperLib::ptClip, true);
    clipper.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  } catch (const ClipperLib::clipperException&) {
    return out;
  }
  collect(tree, out);
  return out;
}

}  // namespace text
