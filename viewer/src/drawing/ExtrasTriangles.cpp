#include "drawing/ExtrasTriangles.h"

#include <algorithm>
#include <memory>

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
  // One board may be drawn from more than one thread at once (a pick beside a
  // frame, an export beside the window): the triangles are published
  // atomically, so a drawing finds either none or a whole set. Two drawings
  // that find none both make them and the first to publish wins; both then
  // draw the set kept with the extras, which is never replaced.
  std::shared_ptr<const ExtrasTriangles> kept = std::atomic_load(&extras.Triangles);
  if (!kept) {
    auto made = std::make_shared<ExtrasTriangles>();
    made->Pads = triangulateAreas(extras.Pads);
    made->Zones = triangulateAreas(extras.Zones);
    made->Silk = triangulateAreas(extras.Silk);
    std::shared_ptr<const ExtrasTriangles> none;
    std::shared_ptr<const ExtrasTriangles> mine = std::move(made);
    if (std::atomic_compare_exchange_strong(&extras.Triangles, &none, mine))
      kept = std::move(mine);
    else
      kept = std::move(none);  // another drawing's, published first
  }
  return *kept;
}
