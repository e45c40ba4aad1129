/*
 * Turns a board look's polygons (millimetres, y down) into flat triangle lists in scene units, y
 * up. triangulate hands each polygon's outline and holes as contours to a PolygonTessellator,
 * which appends to one sheet's triangles. triangulateLook does the back side on a second thread
 * through Beside while the front and the faces are done on this one. lookMesh and lookInner build
 * their result once per board and texts option and publish it in the extras' shared-pointer slots
 * through kept.
 */
#include "drawing/LookTriangles.h"

#include <atomic>
#include <memory>

#include "board/BoardExtras.h"
#include "concurrency/Beside.h"
#include "drawing/PolygonTessellator.h"
#include "look/InnerCopper.h"
#include "units/Units.h"

namespace {

constexpr double kScenePerMm = units::kSceneUnitsPerMm;

// Each polygon is tessellated on its own: the outline first, then its holes. The triangles are
// appended to xy, so they gather across all the polygons.
void triangulate(PolygonTessellator& tessellator, const std::vector<look::Polygon>& polygons, SheetTriangles& xy) {
  std::vector<Contour> contours;
  for (const look::Polygon& polygon : polygons) {
    contours.clear();
    contours.push_back(sceneRing(polygon.outline));
    for (const text::Contour& hole : polygon.holes) contours.push_back(sceneRing(hole));
    tessellator.tessellate(contours, xy);
  }
}

// Each call has its own tessellator, because triangulateLook runs the two sides at the same time.
void triangulateSide(const look::Side& side, LookSideTriangles& out) {
  PolygonTessellator tessellator;
  triangulate(tessellator, side.Mask, out.Mask);
  triangulate(tessellator, side.CoveredCopper, out.Covered);
  triangulate(tessellator, side.ExposedCopper, out.Exposed);
  triangulate(tessellator, side.Silk, out.Silk);
}

}  // namespace

std::vector<double> sceneRing(const text::Contour& ring) {
  std::vector<double> xy;
  xy.reserve(ring.size() * 2);
  for (const text::Point& p : ring) {
    xy.push_back(p.x * kScenePerMm);
    // The y is negated because the look's y runs down and the scene's y runs up.
    xy.push_back(-p.y * kScenePerMm);
  }
  return xy;
}

SheetTriangles triangulatePolygons(const std::vector<look::Polygon>& polygons) {
  PolygonTessellator tessellator;
  SheetTriangles xy;
  triangulate(tessellator, polygons, xy);
  return xy;
}

LookMesh triangulateLook(look::BoardLook look) {
  LookMesh mesh;
  mesh.Look = std::move(look);
  // The back side is triangulated beside the rest.
  Beside back([&] { triangulateSide(mesh.Look.Back, mesh.Back); });
  triangulateSide(mesh.Look.Front, mesh.Front);
  PolygonTessellator tessellator;
  triangulate(tessellator, mesh.Look.Faces, mesh.Faces);
  // The back thread writes mesh.Back until finish returns, so mesh must not be returned or moved
  // before this call.
  back.finish();
  // The inner copper is left out of the kept look; lookInner builds its triangles separately.
  mesh.Look.Inner.clear();
  return mesh;
}

LookInner triangulateInner(const std::vector<look::CopperSheet>& sheets) {
  LookInner out;
  PolygonTessellator tessellator;
  for (const look::CopperSheet& sheet : sheets) {
    LookInnerTriangles inner;
    inner.Layer = sheet.Layer;
    inner.Depth = sheet.Depth;
    triangulate(tessellator, sheet.Pieces, inner.Copper);
    // A sheet that yields no triangles is dropped, so Layers keeps only sheets with copper, each
    // with its own Layer and Depth.
    if (!inner.Copper.empty()) out.Layers.push_back(std::move(inner));
  }
  return out;
}

namespace {

// What slot holds, made by make now when it holds nothing yet. Published
// atomically as the extras' triangles are: a drawing finds either none or a
// whole one, and the first one published stays.
template <typename T, typename Make>
const T& kept(std::shared_ptr<const T>& slot, const Make& make) {
  // Two threads can both find the slot empty and both run make; only the first exchange wins.
  std::shared_ptr<const T> found = std::atomic_load(&slot);
  if (found) return *found;
  std::shared_ptr<const T> mine = std::make_shared<T>(make());
  std::shared_ptr<const T> none;
  // On failure the exchange writes the winner into none. That winner is returned and mine is
  // discarded, so every caller gets the same object, which the slot keeps alive.
  if (std::atomic_compare_exchange_strong(&slot, &none, mine)) return *mine;
  return *none;
}

}  // namespace

const LookMesh& lookMesh(const BoardExtras& extras, const pcb::Board& board, bool texts) {
  return kept(texts ? extras.Look : extras.LookWithoutTexts, [&] {
    look::LookOptions options;
    options.Texts = texts;
    options.Inner = false;
    return triangulateLook(look::buildBoardLook(board, options));
  });
}

const LookInner& lookInner(const BoardExtras& extras, const pcb::Board& board, bool texts) {
  return kept(texts ? extras.Inner : extras.InnerWithoutTexts,
              [&] { return triangulateInner(look::innerCopper(board, texts)); });
}
