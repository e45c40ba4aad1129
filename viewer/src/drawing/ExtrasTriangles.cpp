#include "drawing/ExtrasTriangles.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "drawing/PolygonTessellator.h"

namespace {

void triangulate(PolygonTessellator& tessellator, const LayerAreas& set, std::vector<float>& xy) {
  std::vector<Contour> contours;
  size_t contour = 0;
  for (uint32_t areaEnd : set.AreaEnds) {
    contours.clear();
    for (; contour < areaEnd && contour < set.ContourEnds.size(); ++contour) {
      const size_t begin = contour == 0 ? 0 : set.ContourEnds[contour - 1];
      const size_t end = std::min<size_t>(set.ContourEnds[contour], set.XY.size());
      if (begin < end) contours.emplace_back(set.XY.begin() + begin, set.XY.begin() + end);
    }
    tessellator.tessellate(contours, xy);
  }
}

}  // namespace

std::vector<LayerTriangles> triangulateAreas(const std::vector<LayerAreas>& sets) {
  PolygonTessellator tessellator;
  std::vector<LayerTriangles> out;
  for (const LayerAreas& set : sets) {
    LayerTriangles triangles;
    triangles.Layer = set.Layer;
    triangulate(tessellator, set, triangles.XY);
    if (!triangles.XY.empty()) out.push_back(std::move(triangles));
  }
  return out;
}

const ExtrasTriangles& extrasTriangles(const BoardExtras& extras) {
  // One board may be drawn from more than one thread (a pick beside a frame).
  static std::mutex making;
  std::lock_guard<std::mutex> lock(making);
  if (!extras.Triangles) {
    auto made = std::make_shared<ExtrasTriangles>();
    made->Pads = triangulateAreas(extras.Pads);
    made->Zones = triangulateAreas(extras.Zones);
    made->Silk = triangulateAreas(extras.Silk);
    extras.Triangles = std::move(made);
  }
  return *extras.Triangles;
}
