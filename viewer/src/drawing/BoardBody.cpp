#include "drawing/BoardBody.h"

#include <utility>
#include <vector>

#include "board/BoardExtras.h"
#include "board/CXMLBoard.h"
#include "drawing/DrawContext.h"
#include "drawing/PolygonTessellator.h"
#include "drawing/Sheets.h"
#include "drawing/WindowContext.h"
#include "drawing/LayerPalette.h"
#include "scene/GeometrySink.h"
#include "scene/RenderSettings.h"
#include "scene/ScenePrimitives.h"
#include "units/Units.h"

namespace {

constexpr double kUnit = units::kFileUnitsPerSceneUnit;

bool isOutline(const CXMLWire* wire) { return wire->Layer == kOutlineLayer; }

// The outline as closed contours: a wire that does not start where the one
// before it ended begins a new loop.
std::vector<Contour> outlineContours(const CXMLBoard& board) {
  std::vector<Contour> contours;
  bool haveEnd = false;
  int endX = 0, endY = 0;
  for (const CXMLWire* wire : board.Wires) {
    if (!isOutline(wire)) continue;
    if (!haveEnd || wire->X1 != endX || wire->Y1 != endY) contours.emplace_back();
    contours.back().push_back(wire->X2 / kUnit);
    contours.back().push_back(wire->Y2 / kUnit);
    endX = wire->X2, endY = wire->Y2;
    haveEnd = true;
  }
  return contours;
}

}  // namespace

BoardCentring boardCentring(const CXMLBoard& board) {
  bool any = false;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  auto widen = [&](double x, double y) {
    if (!any || x < minX) minX = x;
    if (!any || x > maxX) maxX = x;
    if (!any || y < minY) minY = y;
    if (!any || y > maxY) maxY = y;
    any = true;
  };
  for (const CXMLWire* wire : board.Wires) {
    if (!isOutline(wire)) continue;
    widen(wire->X1, wire->Y1);
    widen(wire->X2, wire->Y2);
  }
  return {-(minX + maxX) / 2 / kUnit, -(minY + maxY) / 2 / kUnit};
}

void centreBoard(GeometrySink& sink, const CXMLBoard& board) {
  const BoardCentring c = boardCentring(board);
  sink.translate(c.x, c.y, 0);
}

void drawBoardBody(const CXMLBoard& board) {
  onWindow(&board, [&](const DrawContext& context) { drawBoardBody(context, board); });
}

void drawBoardBody(const SceneContext& context, const CXMLBoard& board) {
  GroupScope group(context.sink, {SceneGroupKind::Body, 0, -1, "", ""});
  static const BoardExtras plain;
  const float* mask = board.Extras ? board.Extras->Mask : plain.Mask;
  sceneColor(context, mask[0], mask[1], mask[2], context.settings.boardAlpha);
  std::vector<float> face;
  tessellateContours(outlineContours(board), face);
  const double thickness = boardThicknessOf(board);
  drawSheet(context, face, -thickness, true);
  drawSheet(context, face, 0, false);
  for (const CXMLWire* wire : board.Wires) {
    if (!isOutline(wire)) continue;
    const double x1 = wire->X1 / kUnit, y1 = wire->Y1 / kUnit;
    const double x2 = wire->X2 / kUnit, y2 = wire->Y2 / kUnit;
    const SceneVertex wall[4] = {
        {x1, y1, 0}, {x1, y1, -thickness}, {x2, y2, -thickness}, {x2, y2, 0}};
    drawQuad(context, wall);
  }
}
