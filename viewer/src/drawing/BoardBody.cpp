#include "drawing/BoardBody.h"

#include <cmath>
#include <vector>

#include "board/BoardOutline.h"
#include "board/CXMLBoard.h"
#include "board/XmlBoardModel.h"
#include "drawing/DrawContext.h"
#include "drawing/PolygonTessellator.h"
#include "drawing/Sheets.h"
#include "drawing/WindowContext.h"
#include "pcb/Board.h"
#include "scene/GeometrySink.h"
#include "scene/RenderSettings.h"
#include "scene/ScenePrimitives.h"
#include "units/Units.h"

namespace {

constexpr double kUnit = units::kFileUnitsPerSceneUnit;

// The body's colour: the solder mask's usual green.
constexpr float kBodyColour[3] = {0.12f, 0.75f, 0.32f};

// A point of the outline in file units, y upwards as the scene has it: the
// XML boards' values come back exactly as their records hold them.
struct GridPoint {
  long long x = 0, y = 0;
  bool operator!=(const GridPoint& other) const { return x != other.x || y != other.y; }
};

GridPoint onGrid(const pcb::Point& p) {
  return {units::toFileUnits(p.X), -units::toFileUnits(p.Y)};
}

// The model's outline as straight edges in their order.
struct Edge {
  GridPoint from, to;
};

std::vector<Edge> outlineEdges(const pcb::Board& model) {
  std::vector<Edge> edges;
  for (const pcb::Shape& shape : model.Shapes)
    if (shape.Layer == pcb::EdgeCuts && shape.Type == pcb::Shape::Line)
      edges.push_back({onGrid(shape.Start), onGrid(shape.End)});
  return edges;
}

double scene(long long fileUnits) { return static_cast<double>(fileUnits) / kUnit; }

// The outline as closed contours: an edge that does not start where the one
// before it ended begins a new loop.
std::vector<Contour> outlineContours(const std::vector<Edge>& edges) {
  std::vector<Contour> contours;
  for (size_t i = 0; i < edges.size(); ++i) {
    if (i == 0 || edges[i].from != edges[i - 1].to) contours.emplace_back();
    contours.back().push_back(scene(edges[i].to.x));
    contours.back().push_back(scene(edges[i].to.y));
  }
  return contours;
}

}  // namespace

BoardCentring boardCentring(const pcb::Board& model) {
  const OutlineBox box = boardOutlineBox(model);
  return {-(static_cast<double>(box.minX) + static_cast<double>(box.maxX)) / 2 / kUnit,
          -(static_cast<double>(box.minY) + static_cast<double>(box.maxY)) / 2 / kUnit};
}

BoardCentring boardCentring(const CXMLBoard& board) {
  return board.Model ? boardCentring(*board.Model) : boardCentring(xmlBoardModel(board));
}

void centreBoard(GeometrySink& sink, const CXMLBoard& board) {
  const BoardCentring c = boardCentring(board);
  sink.translate(c.x, c.y, 0);
}

void drawBoardBody(const DrawContext& context, const CXMLBoard& board) {
  if (board.Model)
    drawBoardBody(context, *board.Model);
  else
    drawBoardBody(context, xmlBoardModel(board));
}

void drawBoardBody(const CXMLBoard& board) {
  onWindow(&board, [&](const DrawContext& context) { drawBoardBody(context, board); });
}

void drawBoardBody(const DrawContext& context, const pcb::Board& model) {
  GroupScope group(context.sink, {SceneGroupKind::Body, 0, -1, "", ""});
  sceneColor(context, kBodyColour[0], kBodyColour[1], kBodyColour[2], context.settings.boardAlpha);
  const std::vector<Edge> edges = outlineEdges(model);
  std::vector<float> face;
  tessellateContours(outlineContours(edges), face);
  const double thickness = context.depths.thickness;
  drawSheet(context, face, -thickness, true);
  drawSheet(context, face, 0, false);
  for (const Edge& edge : edges) {
    const double x1 = scene(edge.from.x), y1 = scene(edge.from.y);
    const double x2 = scene(edge.to.x), y2 = scene(edge.to.y);
    const SceneVertex wall[4] = {
        {x1, y1, 0}, {x1, y1, -thickness}, {x2, y2, -thickness}, {x2, y2, 0}};
    drawQuad(context, wall);
  }
}
