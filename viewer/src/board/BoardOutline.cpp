#include "board/BoardOutline.h"

#include <algorithm>
#include <cmath>

#include "kicad/KicadGeometry.h"
#include "units/Units.h"

using pcb::Point;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Outline strokes whose ends lie this close are joined.
constexpr double kChainToleranceMm = 0.01;

using kicad::Placement;

class Pieces {
 public:
  // One Edge.Cuts graphic as a stroke of straight pieces.
  void add(const pcb::Shape& shape, const Placement& frame) {
    if (shape.Layer != pcb::EdgeCuts) return;
    switch (shape.Type) {
      case pcb::Shape::Line:
        stroke({shape.Start, shape.End}, frame, false);
        return;
      case pcb::Shape::Arc:
        stroke(kicad::arcPoints(shape.Start, shape.Mid, shape.End, 5), frame, false);
        return;
      case pcb::Shape::Circle: {
        const double r = std::hypot(shape.End.X - shape.Start.X, shape.End.Y - shape.Start.Y);
        const int steps = 72;
        std::vector<Point> points;
        for (int i = 0; i < steps; ++i) {
          const double a = 2 * kPi * i / steps;
          points.push_back({shape.Start.X + r * std::cos(a), shape.Start.Y + r * std::sin(a)});
        }
        stroke(points, frame, true);
        return;
      }
      case pcb::Shape::Rect:
        stroke({shape.Start, {shape.End.X, shape.Start.Y}, shape.End, {shape.Start.X, shape.End.Y}}, frame, true);
        return;
      case pcb::Shape::Polygon:
        stroke(shape.Points, frame, true);
        return;
      case pcb::Shape::Curve:
        if (shape.Points.size() == 4)
          stroke(kicad::bezierPoints(shape.Points[0], shape.Points[1], shape.Points[2], shape.Points[3]), frame,
                 false);
        return;
    }
  }

  // A hole without copper goes through the board: a loop, round or a slot,
  // turned with the pad, at the pad's place (a drill offset moves the
  // copper, not the hole).
  void addHole(const pcb::Pad& pad, const pcb::Part& part, const Placement& frame) {
    const double w = pad.Drill.X, h = pad.DrillOval ? pad.Drill.Y : pad.Drill.X;
    if (!(w > 0) || !(h > 0)) return;
    const double r = std::min(w, h) / 2, reach = std::max(w, h) / 2 - r;
    const bool alongX = w >= h;
    const int steps = 36;
    std::vector<Point> points;
    for (int i = 0; i < steps; ++i) {
      const double a = 2 * kPi * i / steps;
      const double c = std::cos(a), s = std::sin(a);
      // The two half circles of a slot sit apart along its long side.
      const double along = (alongX ? c : s) >= 0 ? reach : -reach;
      Point p{r * c + (alongX ? along : 0), r * s + (alongX ? 0 : along)};
      p = kicad::rotated(p, pad.Angle - part.Angle);
      points.push_back({pad.At.X + p.X, pad.At.Y + p.Y});
    }
    for (Point& p : points) p = frame.map(p);
    points.push_back(points.front());
    Holes.push_back(std::move(points));
  }

  // The holes join the strokes only when there is an outline to cut.
  std::vector<std::vector<Point>> take() {
    if (!Strokes.empty())
      for (std::vector<Point>& hole : Holes) Strokes.push_back(std::move(hole));
    return std::move(Strokes);
  }

 private:
  void stroke(const std::vector<Point>& points, const Placement& frame, bool closed) {
    std::vector<Point> piece;
    piece.reserve(points.size() + 1);
    for (const Point& p : points) piece.push_back(frame.map(p));
    if (closed && !piece.empty()) piece.push_back(piece.front());
    Strokes.push_back(std::move(piece));
  }

  std::vector<std::vector<Point>> Strokes;
  std::vector<std::vector<Point>> Holes;
};

}  // namespace

std::vector<kicad::OutlineLoop> boardOutlineLoops(const pcb::Board& board) {
  Pieces pieces;
  const Placement boardFrame;
  for (const pcb::Shape& shape : board.Shapes) pieces.add(shape, boardFrame);
  for (const pcb::Part& part : board.Parts) {
    const Placement frame{part.At, part.Angle};
    for (const pcb::Shape& shape : part.Shapes) pieces.add(shape, frame);
    for (const pcb::Pad& pad : part.Pads)
      if (pad.Type == pcb::Pad::NonPlated) pieces.addHole(pad, part, frame);
  }
  return kicad::chainOutline(pieces.take(), kChainToleranceMm);
}

double boardOutlineWidth(const pcb::Board& board) {
  double width = 0;
  auto widen = [&](const std::vector<pcb::Shape>& shapes) {
    for (const pcb::Shape& shape : shapes)
      if (shape.Layer == pcb::EdgeCuts) width = std::max(width, shape.Width);
  };
  widen(board.Shapes);
  for (const pcb::Part& part : board.Parts) widen(part.Shapes);
  return width > 0 ? width : 0.1;
}

std::vector<OutlinePoint> boardOutlinePoints(const pcb::Board& board) {
  std::vector<OutlinePoint> points;
  for (const kicad::OutlineLoop& loop : boardOutlineLoops(board))
    for (const Point& p : loop.Points) points.push_back({units::toFileUnits(p.X), -units::toFileUnits(p.Y)});
  return points;
}

OutlineBox boardOutlineBox(const pcb::Board& board) {
  OutlineBox box;
  for (const OutlinePoint& p : boardOutlinePoints(board)) {
    if (!box.known || p.x < box.minX) box.minX = p.x;
    if (!box.known || p.x > box.maxX) box.maxX = p.x;
    if (!box.known || p.y < box.minY) box.minY = p.y;
    if (!box.known || p.y > box.maxY) box.maxY = p.y;
    box.known = true;
  }
  return box;
}
