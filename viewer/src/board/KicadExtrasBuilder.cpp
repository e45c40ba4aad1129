#include "board/KicadExtrasBuilder.h"

#include <algorithm>
#include <cmath>

#include "board/KicadBoardUnits.h"
#include "kicad/KicadGeometry.h"
#include "units/Units.h"

using pcb::Point;

namespace {

constexpr double Pi = 3.14159265358979323846;
// Millimetres to scene units (the scene uses board units / 1,000,000).
constexpr double SceneUnitsPerMm = units::kSceneUnitsPerMm;

// Cosine and sine of 2 pi i / Steps, worked out once: pads and holes take
// thousands of circles and rounded corners.
template <int Steps>
const Point* unitCircle() {
  static const std::vector<Point> table = [] {
    std::vector<Point> t;
    for (int i = 0; i < Steps; ++i) t.push_back({std::cos(2 * Pi * i / Steps), std::sin(2 * Pi * i / Steps)});
    return t;
  }();
  return table.data();
}

template <int Steps = 32>
std::vector<Point> circle(Point c, double r) {
  const Point* unit = unitCircle<Steps>();
  std::vector<Point> points(Steps);
  for (int i = 0; i < Steps; ++i) points[i] = {c.X + r * unit[i].X, c.Y + r * unit[i].Y};
  return points;
}

// A rectangle w x h about the origin with rounded corners of radius r and
// the flagged corners cut by c.
std::vector<Point> roundedRect(double w, double h, double r, double c, unsigned chamfered) {
  const double hx = w / 2, hy = h / 2;
  r = std::clamp(r, 0.0, std::min(hx, hy));
  c = std::clamp(c, 0.0, std::min(w, h));
  // Corners in order: top-left, top-right, bottom-right, bottom-left (y down).
  const Point corner[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  const unsigned flag[4] = {pcb::Pad::TopLeft, pcb::Pad::TopRight, pcb::Pad::BottomRight,
                            pcb::Pad::BottomLeft};
  std::vector<Point> points;
  points.reserve(28);
  for (int i = 0; i < 4; ++i) {
    const Point p = corner[i];
    const double sx = p.X < 0 ? 1 : -1, sy = p.Y < 0 ? 1 : -1;  // towards the inside
    if ((chamfered & flag[i]) && c > 0) {
      // The cut runs from one edge to the other, in outline order.
      const Point a{p.X, p.Y + sy * c}, b{p.X + sx * c, p.Y};
      const bool verticalFirst = i == 0 || i == 2;
      points.push_back(verticalFirst ? a : b);
      points.push_back(verticalFirst ? b : a);
    } else if (r > 0) {
      const Point centre{p.X + sx * r, p.Y + sy * r};
      // Quarter arc from the corner's incoming edge to its outgoing edge, in
      // six steps of a twenty-four step circle.
      const Point* unit = unitCircle<24>();
      const int base = i == 0 ? 12 : i == 1 ? 18 : i == 2 ? 0 : 6;
      for (int k = 0; k <= 6; ++k) {
        const Point& u = unit[(base + k) % 24];
        points.push_back({centre.X + r * u.X, centre.Y + r * u.Y});
      }
    } else {
      points.push_back(p);
    }
  }
  return points;
}

std::vector<Point> stadium(double w, double h) {
  return roundedRect(w, h, std::min(w, h) / 2, 0, 0);
}

// The points a drawn shape's stroke follows, and whether they close.
std::vector<Point> strokePoints(const pcb::Shape& s, bool& closed) {
  closed = false;
  switch (s.Type) {
    case pcb::Shape::Line: return {s.Start, s.End};
    case pcb::Shape::Arc: return kicad::arcPoints(s.Start, s.Mid, s.End, 10);
    case pcb::Shape::Circle:
      closed = true;
      return circle<48>(s.Start, std::hypot(s.End.X - s.Start.X, s.End.Y - s.Start.Y));
    case pcb::Shape::Rect:
      closed = true;
      return {s.Start, {s.End.X, s.Start.Y}, s.End, {s.Start.X, s.End.Y}};
    case pcb::Shape::Polygon: closed = true; return s.Points;
    case pcb::Shape::Curve: return kicad::bezierPoints(s.Points[0], s.Points[1], s.Points[2], s.Points[3]);
  }
  return {};
}

std::vector<Point> padShapeOutline(pcb::Pad::Form form, const pcb::Pad& pad) {
  const double w = pad.Size.X, h = pad.Size.Y;
  switch (form) {
    case pcb::Pad::Circle: return circle({0, 0}, w / 2);
    case pcb::Pad::Oval: return stadium(w, h);
    case pcb::Pad::RoundRect:
      return roundedRect(w, h, pad.RoundRatio * std::min(w, h), pad.ChamferRatio * std::min(w, h), pad.Chamfered);
    case pcb::Pad::Trapezoid: {
      // rect_delta's y widens the side at y > 0 (downwards in the file)
      // and narrows the other; its x widens the side at x < 0.
      const double hx = w / 2, hy = h / 2, dx = pad.Delta.X / 2, dy = pad.Delta.Y / 2;
      return {{hx + dy, hy - dx}, {-hx - dy, hy + dx}, {-hx + dy, -hy - dx}, {hx - dy, -hy + dx}};
    }
    case pcb::Pad::Rect:
    case pcb::Pad::Custom:
    default:
      return roundedRect(w, h, 0, pad.ChamferRatio * std::min(w, h), pad.Chamfered);
  }
}

// Every copper layer of the board at its depth, in the viewer's numbering.
std::vector<CopperLayerDepth> copperLayerDepths(const pcb::Board& board) {
  std::vector<CopperLayerDepth> out;
  for (const pcb::CopperDepth& depth : pcb::copperDepths(board))
    out.push_back({viewerCopperLayer(depth.Layer), depth.Depth, pcb::canonicalLayerName(depth.Layer)});
  return out;
}

}  // namespace

std::vector<std::vector<Point>> padOutline(const pcb::Pad& pad) {
  const pcb::Pad::Form form = pad.Shape == pcb::Pad::Custom ? pad.Anchor : pad.Shape;
  return {padShapeOutline(form, pad)};
}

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
    const std::vector<std::vector<Point>> outline = padOutline(pad);
    for (const Point& p : outline.front()) {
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
