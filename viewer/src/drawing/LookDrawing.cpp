#include "drawing/LookDrawing.h"

#include <algorithm>
#include <cmath>

#include "board/BoardExtras.h"
#include "board/CXMLBoard.h"
#include "board/KicadBoardUnits.h"
#include "drawing/DrawContext.h"
#include "drawing/LayerPalette.h"
#include "drawing/LookSight.h"
#include "drawing/LookTriangles.h"
#include "drawing/Sheets.h"
#include "impostor/SideTextures.h"
#include "impostor/TexturePlan.h"
#include "scene/RenderCache.h"
#include "scene/GeometrySink.h"
#include "scene/RenderSettings.h"
#include "scene/ScenePrimitives.h"
#include "units/Units.h"

namespace {

constexpr double kScenePerMm = units::kSceneUnitsPerMm;
constexpr double kPi = 3.14159265358979323846;

// The look's pieces, in the order they are drawn (translucent ones blend
// over what came before), each a list of its own in a render cache.
enum class LookPiece { Inner, BottomFace, TopFace, Edges, Front, Back };

// Plain copper, where no finish covers it (inner layers).
const look::Colour kInnerCopper{0.72f, 0.45f, 0.20f, 1};

void setColour(const DrawContext& context, const look::Colour& c, double alpha = -1) {
  sceneColor(context, c.R, c.G, c.B, alpha < 0 ? c.A : alpha);
}

SceneGroup group(SceneGroupKind kind, int layer = 0) {
  SceneGroup g;
  g.kind = kind;
  g.layer = layer;
  return g;
}

// A wall along a closed ring of scene points from z0 down to z1, facing away
// from the material: outwards for a ring that turns counter-clockwise
// (an outline), inwards for one that turns clockwise (a hole).
void drawWall(const DrawContext& context, const std::vector<double>& xy, double z0, double z1) {
  const size_t n = xy.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const SceneVertex quad[4] = {
        {xy[2 * i], xy[2 * i + 1], z0}, {xy[2 * i], xy[2 * i + 1], z1}, {xy[2 * j], xy[2 * j + 1], z1}, {xy[2 * j], xy[2 * j + 1], z0}};
    drawQuad(context, quad);
  }
}

// A ring of the look in scene points, turned counter-clockwise (seen from
// above) when ccw, else clockwise.
std::vector<double> turnedRing(const text::Contour& ring, bool ccw) {
  std::vector<double> xy = sceneRing(ring);
  // Turning counter-clockwise in the look's y-down frame is clockwise seen
  // from above.
  if ((text::signedArea2(ring) < 0) != ccw)
    for (size_t i = 0, k = xy.size() / 2; i < k / 2; ++i) {
      std::swap(xy[2 * i], xy[2 * (k - 1 - i)]);
      std::swap(xy[2 * i + 1], xy[2 * (k - 1 - i) + 1]);
    }
  return xy;
}

// How finely a hole's ring is divided: a side about stepMm long, between
// fewest and most sides.
struct RingSteps {
  double stepMm;
  int fewest, most;
};
constexpr RingSteps kFullRing{0.15, 12, 48};
// While the view moves: holes are then a few pixels across at most.
constexpr RingSteps kMovingRing{0.5, 8, 24};

// The wall of a drilled hole, clockwise seen from above so that it faces
// its axis: a circle, or an oblong slot with round ends.
std::vector<double> holeRing(const look::Hole& hole, const RingSteps& ring) {
  const double cx = hole.At.x * kScenePerMm, cy = -hole.At.y * kScenePerMm;
  const double w = std::max(hole.Size.x, hole.Size.y) * kScenePerMm, h = std::min(hole.Size.x, hole.Size.y) * kScenePerMm;
  const double r = h / 2;
  // The slot's long axis: along Angle for a wide hole, across it for a tall one.
  const double angle = (hole.Angle + (hole.Size.y > hole.Size.x ? 90 : 0)) * kPi / 180;
  const double ux = std::cos(angle), uy = std::sin(angle);
  const double half = hole.Slot ? (w - h) / 2 : 0;
  const int steps = std::clamp(static_cast<int>(std::ceil(2 * kPi * r / (ring.stepMm * kScenePerMm))), ring.fewest, ring.most);
  std::vector<double> xy;
  for (int end = 0; end < 2; ++end) {
    const double sx = cx + (end == 0 ? half : -half) * ux, sy = cy + (end == 0 ? half : -half) * uy;
    const int n = half > 0 ? steps / 2 : steps;
    for (int k = 0; k <= n; ++k) {
      if (half <= 0 && k == n) break;
      // Clockwise: the angle falls.
      const double a = angle + (end == 0 ? kPi / 2 : 3 * kPi / 2) - (half > 0 ? kPi * k / n : 2 * kPi * k / n);
      xy.push_back(sx + r * std::cos(a));
      xy.push_back(sy + r * std::sin(a));
    }
    if (half <= 0) break;
  }
  return xy;
}

// Heights of a side's sheets, lifted away from the board's face in steps of
// the copper's thickness so that each lies over the one before.
struct SideHeights {
  double copper, mask, covered, silk;
};

SideHeights heights(const BoardDepths& depths, bool back) {
  const double face = depths.layerZ(back ? 16 : 1);
  const double away = back ? -kCopperThickness : kCopperThickness;
  return {face + 0.3 * away, face + 0.7 * away, face + 0.9 * away, face + 1.2 * away};
}

// One side: bare copper, then the mask, translucent over the body, with the
// copper under it drawn over it in a lighter shade of the mask (as copper
// shows through a mask; drawn beneath the translucent mask it would come out
// darker than the bare board), then the silkscreen. Without the mask all of
// the copper is bare.
void drawSide(const DrawContext& context, const look::Side& side, const LookSideTriangles& triangles, bool back) {
  const SideHeights z = heights(context.depths, back);
  GeometrySink& sink = context.sink;
  const bool mask = context.settings.showMask;
  {
    GroupScope copper(sink, group(SceneGroupKind::Copper, back ? 16 : 1));
    setColour(context, side.FinishColour, 1);
    drawSheet(context, triangles.Exposed, z.copper, back);
    if (!mask) drawSheet(context, triangles.Covered, z.copper, back);
  }
  if (mask) {
    {
      GroupScope masked(sink, group(SceneGroupKind::Mask, back ? 16 : 1));
      setColour(context, side.MaskColour);
      drawSheet(context, triangles.Mask, z.mask, back);
    }
    // Still the layer's copper, though drawn after the mask.
    GroupScope copper(sink, group(SceneGroupKind::Copper, back ? 16 : 1));
    setColour(context, side.CoveredColour, 1);
    drawSheet(context, triangles.Covered, z.covered, back);
  }
  if (context.settings.showSilkscreen) {
    GroupScope silk(sink, group(SceneGroupKind::Silkscreen, back ? 16 : 1));
    setColour(context, side.SilkColour, 1);
    drawSheet(context, triangles.Silk, z.silk, back);
  }
}

// Inner copper: seen only through a translucent body. Made on first use.
void drawInner(const DrawContext& context, const CXMLBoard& board) {
  for (const LookInnerTriangles& inner : lookInner(*board.Extras, *board.Model, context.settings.showTexts).Layers) {
    GroupScope copper(context.sink, group(SceneGroupKind::Copper, viewerCopperLayer(inner.Layer)));
    setColour(context, kInnerCopper, 1);
    const double z = -inner.Depth * kScenePerMm;
    drawSheet(context, inner.Copper, z, false);
    drawSheet(context, inner.Copper, z, true);
  }
}

// The walls of the body's outline and cut-outs.
void drawBodyWalls(const DrawContext& context, const look::BoardLook& look) {
  const double top = 0, bottom = -context.depths.thickness;
  for (const look::Polygon& polygon : look.Outline) {
    drawWall(context, turnedRing(polygon.outline, true), top, bottom);
    for (const text::Contour& cut : polygon.holes) drawWall(context, turnedRing(cut, false), top, bottom);
  }
}

// Drilled holes: plated barrels in the finish's colour, bare ones in the
// body's, each ring divided as ring says.
void drawHoles(const DrawContext& context, const look::BoardLook& look, const RingSteps& ring) {
  if (look.Holes.empty()) return;
  GroupScope holes(context.sink, group(SceneGroupKind::Holes));
  for (const look::Hole& hole : look.Holes) {
    if (hole.Plated)
      setColour(context, look.Front.FinishColour, 1);
    else
      sceneColor(context, look.Body.R * 0.6, look.Body.G * 0.6, look.Body.B * 0.6, 1);
    drawWall(context, holeRing(hole, ring), -hole.Top * kScenePerMm, -hole.Bottom * kScenePerMm);
  }
}

void setBodyColour(const DrawContext& context, const look::BoardLook& look) {
  sceneColor(context, look.Body.R, look.Body.G, look.Body.B, context.settings.boardAlpha);
}

// The body's two faces.
void drawFaces(const DrawContext& context, const LookMesh& mesh) {
  drawSheet(context, mesh.Faces, -context.depths.thickness, true);
  drawSheet(context, mesh.Faces, 0, false);
}

// Whether a side's picture holds the body's face. A translucent body keeps
// its faces as geometry, so that both show through each other as they do
// drawn in full.
bool facePictured(const RenderSettings& settings) { return settings.boardAlpha >= 1; }

// What a side's picture holds: the body's face when opaque, then the side's
// sheets over it.
void drawFlatSide(const DrawContext& context, const LookMesh& mesh, bool back) {
  if (facePictured(context.settings)) {
    GroupScope body(context.sink, group(SceneGroupKind::Body));
    setBodyColour(context, mesh.Look);
    drawSheet(context, mesh.Faces, back ? -context.depths.thickness : 0, back);
  }
  drawSide(context, back ? mesh.Look.Back : mesh.Look.Front, back ? mesh.Back : mesh.Front, back);
}

}  // namespace

bool drawnFromLook(const CXMLBoard& board) { return board.Extras && board.Model; }

void drawBoardLook(const DrawContext& context, const CXMLBoard& board, RenderCache* cache) {
  if (!drawnFromLook(board)) return;
  const LookMesh& mesh = lookMesh(*board.Extras, *board.Model, context.settings.showTexts);
  const look::BoardLook& look = mesh.Look;
  GeometrySink& sink = context.sink;
  const double top = 0, bottom = -context.depths.thickness;
  const LookSight sight = lookSight(context.view, context.settings.boardAlpha, top, bottom);
  // Each piece is a list of its own in the cache, so that a frame that sees
  // other pieces than the last one calls the lists it needs.
  auto piece = [&](LookPiece which, const auto& emit) {
    if (cache)
      cache->draw(context, &board, RenderPart::Look, static_cast<int>(which), emit);
    else
      emit();
  };

  if (sight.inner) piece(LookPiece::Inner, [&] { drawInner(context, board); });
  // The body before the sides: the translucent mask shows what lies under it.
  auto face = [&](LookPiece which, double z, bool down) {
    piece(which, [&] {
      GroupScope body(sink, group(SceneGroupKind::Body));
      setBodyColour(context, look);
      drawSheet(context, mesh.Faces, z, down);
    });
  };
  if (sight.back) face(LookPiece::BottomFace, bottom, true);
  if (sight.front) face(LookPiece::TopFace, top, false);
  piece(LookPiece::Edges, [&] {
    {
      GroupScope body(sink, group(SceneGroupKind::Body));
      setBodyColour(context, look);
      drawBodyWalls(context, look);
    }
    drawHoles(context, look, kFullRing);
  });
  if (sight.front) piece(LookPiece::Front, [&] { drawSide(context, look.Front, mesh.Front, false); });
  if (sight.back) piece(LookPiece::Back, [&] { drawSide(context, look.Back, mesh.Back, true); });
}

bool drawBoardLookMoving(const DrawContext& context, const CXMLBoard& board, RenderCache& cache) {
  const RenderSettings& settings = context.settings;
  if (!drawnFromLook(board) || !context.textures || !context.sink.drawsToGl() || settings.drawEdges ||
      settings.drawVertices)
    return false;
  const LookMesh& mesh = lookMesh(*board.Extras, *board.Model, settings.showTexts);
  SideTextures& textures = *context.textures;
  const SideTextureKey key{&mesh, settings.renderMode, renderStateFlags(settings)};
  if (!textures.current(key)) {
    if (textures.refused(key) || !textures.readyToMake()) return false;
    std::vector<const std::vector<float>*> sheets = {&mesh.Faces};
    for (const LookSideTriangles* side : {&mesh.Front, &mesh.Back})
      for (const SheetTriangles* sheet : {&side->Mask, &side->Covered, &side->Exposed, &side->Silk})
        sheets.push_back(sheet);
    // Drawn directly: no list of the frame's cache is made for the picture.
    DrawContext flat = context;
    flat.cache = nullptr;
    flat.view = nullptr;
    flat.highlight = nullptr;
    if (!textures.make(key, sheetBounds(sheets), [&](bool back) { drawFlatSide(flat, mesh, back); })) return false;
  }
  cache.draw(context, &mesh.Faces, RenderPart::Extras, 0, [&] {
    if (settings.boardAlpha < 1) drawInner(context, board);
    {
      GroupScope body(context.sink, group(SceneGroupKind::Body));
      setBodyColour(context, mesh.Look);
      if (!facePictured(settings)) drawFaces(context, mesh);
      drawBodyWalls(context, mesh.Look);
    }
    drawHoles(context, mesh.Look, kMovingRing);
  });
  // The side the body hides is left out, as drawn in full.
  const LookSight sight = lookSight(context.view, settings.boardAlpha, 0, -context.depths.thickness);
  if (sight.front) textures.draw(false, heights(context.depths, false).silk);
  if (sight.back) textures.draw(true, heights(context.depths, true).silk);
  return true;
}

