/*
 * Draws a board's extras as flat triangle sheets at copper layer heights. drawBoardExtras takes
 * the zone, pad and silkscreen triangle sets from extrasTriangles and hands each kind to drawSets
 * with its own lift and colour. Zones sink 0.3 copper thicknesses, pads rise 0.5 and silk rises
 * 1.0, so the three stack in that order on a shared layer. Each non-empty layer set becomes one
 * scene group of its own.
 */
#include "drawing/BoardExtrasDrawing.h"

#include "board/CXMLBoard.h"
#include "drawing/DrawContext.h"
#include "drawing/ExtrasTriangles.h"
#include "drawing/LayerPalette.h"
#include "scene/GeometrySink.h"
#include "scene/ScenePrimitives.h"

namespace {

// Height of a sheet on copper layer L, lifted by `lift` copper thicknesses
// away from the board (upwards on top, downwards at the bottom).
double sheetZ(const BoardDepths& depths, int layer, double lift) {
  const double z = depths.layerZ(layer);
  // Layer 1 is lifted upwards and layer 16 downwards, so both sheets move away from the board;
  // inner layers ignore lift. For example, lift 0.5 on layer 16 gives z minus half a copper
  // thickness.
  if (layer == 1) return z + lift * kCopperThickness;
  if (layer == 16) return z - lift * kCopperThickness;
  return z;
}

void drawSets(const DrawContext& context, const std::vector<LayerTriangles>& sets, double lift, const float* rgb, const CXMLBoard& board,
              bool copperGroups) {
  GeometrySink& sink = context.sink;
  for (const LayerTriangles& set : sets) {
    if (set.XY.empty()) continue;
    SceneGroup group;
    group.kind = copperGroups ? SceneGroupKind::Copper : SceneGroupKind::Other;
    group.layer = set.Layer;
    GroupScope scope(sink, group);
    if (rgb) {
      sink.color(rgb[0], rgb[1], rgb[2], 1);
    } else {
      // With no fixed colour, the layer's wire colour is used, scaled from 0–255 bytes to 0–1.
      const unsigned char* c = wireColour(&board, set.Layer);
      sink.color(c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, 1);
    }
    const double z = sheetZ(context.depths, set.Layer, lift);
    const bool bottom = set.Layer == 16;
    sink.begin(ScenePrimitive::Triangles);
    sink.normal({0, 0, bottom ? -1.0 : 1.0});
    // XY holds six numbers per triangle (three x, y pairs). The i + 5 test drops an incomplete
    // tail: with 14 numbers, triangles start at 0 and 6 and the last two are skipped.
    for (size_t i = 0; i + 5 < set.XY.size(); i += 6) {
      // Bottom sheets face downwards: their triangles turn the other way.
      const size_t order[3] = {i, bottom ? i + 4 : i + 2, bottom ? i + 2 : i + 4};
      for (size_t k : order) sink.vertex({set.XY[k], set.XY[k + 1], z});
    }
    sink.end();
  }
}

}  // namespace

void drawBoardExtras(const DrawContext& context, const CXMLBoard& board) {
  const BoardExtras* extras = board.Extras.get();
  if (!extras) return;
  static const float pad[3] = {0.83f, 0.69f, 0.22f};
  static const float silk[3] = {0.95f, 0.95f, 0.95f};
  const ExtrasTriangles& triangles = extrasTriangles(*extras);
  // Zones, pads and silk pass lifts of -0.3, 0.5 and 1.0. Only silk goes into Other groups.
  drawSets(context, triangles.Zones, -0.3, nullptr, board, true);
  drawSets(context, triangles.Pads, 0.5, pad, board, true);
  drawSets(context, triangles.Silk, 1.0, silk, board, false);
}

// False for a null board, a board without extras, or extras with an empty pad list.
bool extrasDrawPads(const CXMLBoard* board) { return board && board->Extras && !board->Extras->Pads.empty(); }
