#include "drawing/LookTriangles.h"

#include <atomic>
#include <memory>

#include "board/BoardExtras.h"
#include "concurrency/Beside.h"
#include "drawing/PolygonTessellator.h"
#include "units/Units.h"

namespace {

constexpr double kScenePerMm = units::kSceneUnitsPerMm;

Contour toScene(const text::Contour& ring) {
  Contour out;
  out.reserve(ring.size() * 2);
  for (const text::Point& p : ring) {
    out.push_back(p.x * kScenePerMm);
    out.push_back(-p.y * kScenePerMm);
  }
  return out;
}

void triangulate(PolygonTessellator& tessellator, const std::vector<look::Polygon>& polygons, SheetTriangles& xy) {
  std::vector<Contour> contours;
  for (const look::Polygon& polygon : polygons) {
    contours.clear();
    contours.push_back(toScene(polygon.outline));
    for (const text::Contour& hole : polygon.holes) contours.push_back(toScene(hole));
    tessellator.tessellate(contours, xy);
  }
}

void triangulateSide(const look::Side& side, LookSideTriangles& out) {
  PolygonTessellator tessellator;
  triangulate(tessellator, side.Mask, out.Mask);
  triangulate(tessellator, side.CoveredCopper, out.Covered);
  triangulate(tessellator, side.ExposedCopper, out.Exposed);
  triangulate(tessellator, side.Silk, out.Silk);
}

}  // namespace

LookMesh triangulateLook(look::BoardLook look) {
  LookMesh mesh;
  mesh.Look = std::move(look);
  // The back side is triangulated beside the rest.
  Beside back([&] { triangulateSide(mesh.Look.Back, mesh.Back); });
  triangulateSide(mesh.Look.Front, mesh.Front);
  PolygonTessellator tessellator;
  triangulate(tessellator, mesh.Look.Faces, mesh.Faces);
  for (const look::CopperSheet& sheet : mesh.Look.Inner) {
    LookInnerTriangles inner;
    inner.Layer = sheet.Layer;
    inner.Depth = sheet.Depth;
    triangulate(tessellator, sheet.Pieces, inner.Copper);
    if (!inner.Copper.empty()) mesh.Inner.push_back(std::move(inner));
  }
  back.finish();
  return mesh;
}

const LookMesh& lookMesh(const BoardExtras& extras, const pcb::Board& board, bool texts) {
  // Published atomically as the extras' triangles are: a drawing finds
  // either none or a whole mesh, and the first one published stays.
  std::shared_ptr<const LookMesh>& slot = texts ? extras.Look : extras.LookWithoutTexts;
  std::shared_ptr<const LookMesh> kept = std::atomic_load(&slot);
  if (!kept) {
    look::LookOptions options;
    options.Texts = texts;
    std::shared_ptr<const LookMesh> mine =
        std::make_shared<LookMesh>(triangulateLook(look::buildBoardLook(board, options)));
    std::shared_ptr<const LookMesh> none;
    if (std::atomic_compare_exchange_strong(&slot, &none, mine))
      kept = std::move(mine);
    else
      kept = std::move(none);
  }
  return *kept;
}
