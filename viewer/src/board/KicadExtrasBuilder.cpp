#include "board/KicadExtrasBuilder.h"

#include <algorithm>
#include <cmath>

#include "board/KicadBoardUnits.h"
#include "kicad/KicadGeometry.h"
#include "kicad/PadShapes.h"
#include "units/Units.h"

using pcb::Point;

namespace {

// Millimetres to scene units (the scene uses board units / 1,000,000).
constexpr double SceneUnitsPerMm = units::kSceneUnitsPerMm;

// The points a drawn shape's stroke follows, and whether they close.
std::vector<Point> strokePoints(const pcb::Shape& s, bool& closed) {
  closed = false;
  switch (s.Type) {
    case pcb::Shape::Line: return {s.Start, s.End};
    case pcb::Shape::Arc: return kicad::arcPoints(s.Start, s.Mid, s.End, 10);
    case pcb::Shape::Circle:
      closed = true;
      return kicad::circle(s.Start, std::hypot(s.End.X - s.Start.X, s.End.Y - s.Start.Y));
    case pcb::Shape::Rect:
      closed = true;
      return {s.Start, {s.End.X, s.Start.Y}, s.End, {s.Start.X, s.End.Y}};
    case pcb::Shape::Polygon: closed = true; return s.Points;
    case pcb::Shape::Curve: return kicad::bezierPoints(s.Points[0], s.Points[1], s.Points[2], s.Points[3]);
  }
  return {};
}

// Every copper layer of the board at its depth, in the viewer's numbering.
std::vector<CopperLayerDepth> copperLayerDepths(const pcb::Board& board) {
  std::vector<CopperLayerDepth> out;
  for (const pcb::CopperDepth& depth : pcb::copperDepths(board))
    out.push_back({viewerCopperLayer(depth.Layer), depth.Depth, pcb::canonicalLayerName(depth.Layer)});
  return out;
}

}  // namespace

PartBody derivedBody(const pcb::Part& footprint) {
  PartBody body;
  const bool back = footprint.Layer == pcb::BackCopper;
  struct Box {
    bool Any = false;
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    void add(Point p) {
      MinX = Any ? std::min(MinX, p.X) : p.X, MaxX = Any ? std::max(MaxX, p.X) : p.X;
      MinY = Any ? std::min(MinY, p.Y) : p.Y, MaxY = Any ? std::max(MaxY, p.Y) : p.Y;
      Any = true;
    }
  } fab, courtyard, pads;
  for (const pcb::Shape& shape : footprint.Shapes) {
    Box* box = shape.Layer == pcb::FrontFab || shape.Layer == pcb::BackFab ? &fab
               : shape.Layer == pcb::FrontCourtyard || shape.Layer == pcb::BackCourtyard ? &courtyard
                                                                                               : nullptr;
    if (!box) continue;
    bool closed = false;
    for (const Point& p : strokePoints(shape, closed)) box->add(p);
  }
  int copperPads = 0;
  for (const pcb::Pad& pad : footprint.Pads) {
    if (pad.Type == pcb::Pad::NonPlated) continue;
    ++copperPads;
    // The pad's box about its centre, turned with the pad inside the footprint.
    for (const Point& p : kicad::padOutline(pad)) {
      const Point turned = kicad::rotated(p, pad.Angle - footprint.Angle);
      pads.add({pad.At.X + turned.X, pad.At.Y + turned.Y});
    }
  }
  const bool shownModel = std::any_of(footprint.Models.begin(), footprint.Models.end(),
                                     [](const pcb::ModelEntry& entry) { return !entry.Hidden; });
  if (!shownModel || (copperPads == 0 && !footprint.Pads.empty())) {
    body.NothingStands = true;
    return body;
  }
  const Box& chosen = fab.Any ? fab : courtyard.Any ? courtyard : pads;
  if (!chosen.Any || chosen.MaxX - chosen.MinX <= 0 || chosen.MaxY - chosen.MinY <= 0) return body;
  const bool throughHole = footprint.ThroughHole ||
                           std::any_of(footprint.Pads.begin(), footprint.Pads.end(),
                                       [](const pcb::Pad& p) { return p.Type == pcb::Pad::ThroughHole; });
  const bool ic = copperPads > 3;
  const double heightMm = throughHole ? (ic ? 3.5 : 5.0) : (ic ? 1.2 : 0.6);
  body.Derived = true;
  body.MinX = static_cast<float>(chosen.MinX * SceneUnitsPerMm);
  body.MaxX = static_cast<float>(chosen.MaxX * SceneUnitsPerMm);
  // KiCad's y runs downwards; a part on the back is already mirrored in the
  // file and is turned over again when placed, so its y keeps its sign.
  const double y0 = back ? chosen.MinY : -chosen.MaxY, y1 = back ? chosen.MaxY : -chosen.MinY;
  body.MinY = static_cast<float>(y0 * SceneUnitsPerMm);
  body.MaxY = static_cast<float>(y1 * SceneUnitsPerMm);
  body.Height = static_cast<float>(heightMm * SceneUnitsPerMm);
  const float dark[3] = {0.13f, 0.13f, 0.14f}, light[3] = {0.80f, 0.72f, 0.55f};
  const float* colour = ic ? dark : light;
  std::copy(colour, colour + 3, body.Colour);
  return body;
}

BoardExtras buildKicadExtras(const pcb::Board& board) {
  BoardExtras extras;
  extras.ThicknessMm = pcb::boardThickness(board);
  extras.CopperLayers = copperLayerDepths(board);
  for (const pcb::Part& footprint : board.Parts) extras.Parts.push_back(derivedBody(footprint));
  return extras;
}
