/*
 * Builds point runs for pads, vias, tracks, holes and drawn shapes. Outlines are made in local
 * coordinates and placed on the board by a Frame. Closed outlines are filled, and any line with
 * width is stroked, into an AreaBuilder. Arcs and Bezier curves are flattened into enough points
 * to stay within the curve tolerance.
 */
#include "look/Outlines.h"

#include <algorithm>
#include <cmath>

#include "kicad/KicadGeometry.h"
#include "kicad/PadShapes.h"

namespace look {

using pcb::Point;

namespace {

constexpr double Pi = 3.14159265358979323846;

// The segment count curveSegments gives for a full turn at this radius; arcLine divides 360 by it
// to get its step in degrees.
int stepsFor(double radius) { return curveSegments(radius, 2 * Pi, 8); }
}  // namespace

Point Frame::operator()(Point p) const {
  // An angle of zero skips the rotation and only moves the point.
  const Point turned = Angle == 0 ? p : kicad::rotated(p, Angle);
  return {At.X + turned.X, At.Y + turned.Y};
}

std::vector<Point> Frame::operator()(std::vector<Point> points) const {
  if (Angle == 0) {
    for (Point& p : points) p = {At.X + p.X, At.Y + p.Y};
    return points;
  }
  const double c = std::cos(Angle * Pi / 180), s = std::sin(Angle * Pi / 180);
  // The turn kicad::rotated makes, with its cosine and sine worked out once.
  for (Point& p : points) p = {At.X + p.X * c + p.Y * s, At.Y - p.X * s + p.Y * c};
  return points;
}


Frame padFrame(const pcb::Pad& pad, const pcb::Part& part) {
  // pad.At is in the part's frame and is placed by the part. pad.Angle is then used as the turn on
  // its own, not added to part.Angle.
  return {Frame{part.At, part.Angle}(pad.At), pad.Angle};
}

void addPadCopper(AreaBuilder& out, const pcb::Pad& pad, const Frame& frame) {
  // The hole stays at the pad's place; a drill offset moves the copper.
  const Frame copper{frame(pad.DrillOffset), frame.Angle};
  const pcb::Pad::Form form = pad.Shape == pcb::Pad::Custom ? pad.Anchor : pad.Shape;
  // A custom pad with no positive width draws only its primitives, not its anchor.
  if (!(pad.Shape == pcb::Pad::Custom && pad.Size.X <= 0)) out.fill(toPath(copper(kicad::padShape(form, pad))));
  if (pad.Shape == pcb::Pad::Custom)
    for (const pcb::Shape& primitive : pad.Primitives) addShape(out, primitive, copper);
}

void addShape(AreaBuilder& out, const pcb::Shape& s, const Frame& frame) {
  std::vector<Point> points;
  bool closed = false;
  switch (s.Type) {
    case pcb::Shape::Line: points = {s.Start, s.End}; break;
    case pcb::Shape::Arc: points = arcLine(s.Start, s.Mid, s.End); break;
    case pcb::Shape::Circle:
      // The radius is the distance from Start to End.
      points = circle(s.Start, std::hypot(s.End.X - s.Start.X, s.End.Y - s.Start.Y));
      closed = true;
      break;
    case pcb::Shape::Rect:
      points = {s.Start, {s.End.X, s.Start.Y}, s.End, {s.Start.X, s.End.Y}};
      closed = true;
      break;
    case pcb::Shape::Polygon:
      points = s.Points;
      closed = true;
      break;
    case pcb::Shape::Curve:
      // A curve needs exactly four control points; otherwise points stays empty and nothing is
      // drawn.
      if (s.Points.size() == 4) points = curveLine(s.Points[0], s.Points[1], s.Points[2], s.Points[3]);
      break;
  }
  if (points.empty()) return;
  points = frame(std::move(points));
  if (s.Filled && closed) out.fill(toPath(points));
  if (s.Width > 0) {
    // Repeating the first point makes the stroke run the closing edge too.
    if (closed) points.push_back(points.front());
    out.stroke(toPath(points), s.Width);
  }
}

std::vector<Point> arcLine(Point start, Point mid, Point end) {
  Point centre;
  double radius = 0;
  // Points that fit no circle, such as three in a line, give the straight chord.
  if (!kicad::circleThrough(start, mid, end, centre, radius)) return {start, end};
  return kicad::arcPoints(start, mid, end, 360.0 / stepsFor(radius));
}

std::vector<Point> curveLine(Point p0, Point p1, Point p2, Point p3) {
  // n equal steps in t stray at most |B''| / (8 n^2) from the curve, and
  // |B''| is at most six times the larger second difference of the points.
  const double bend = std::max(std::hypot(p0.X - 2 * p1.X + p2.X, p0.Y - 2 * p1.Y + p2.Y),
                               std::hypot(p1.X - 2 * p2.X + p3.X, p1.Y - 2 * p2.Y + p3.Y));
  // Error at most 6·bend/(8n²) within tolerance gives n ≥ √(0.75·bend/tol). A straight curve has
  // bend 0, giving 0 steps, which the clamp raises to 1.
  const double steps = std::ceil(std::sqrt(0.75 * bend / kCurveToleranceMm));
  return kicad::bezierPoints(p0, p1, p2, p3, std::isfinite(steps) ? int(std::clamp(steps, 1.0, 1000.0)) : 1);
}

std::vector<Point> viaOutline(const pcb::Via& via) {
  const double half = via.Size / 2;
  if (via.Shape == pcb::Via::Square) return Frame{via.At}(roundedRect(via.Size, via.Size, 0, 0, 0));
  if (via.Shape == pcb::Via::Octagon) {
    // The corner cut of a regular octagon: a size of 1 gives sides of 1/(1+√2), about 0.414, and a
    // cut of about 0.293.
    const double cut = via.Size * (1 - 1 / (1 + std::sqrt(2.0))) / 2;
    return Frame{via.At}(roundedRect(via.Size, via.Size, 0, cut, 15));
  }
  return circle(via.At, half);
}

std::vector<Point> strokeOutline(Point a, Point b, double width) {
  const double r = width / 2;
  const double length = std::hypot(b.X - a.X, b.Y - a.Y);
  // The negated test also sends a NaN length to the dot.
  if (!(length > 1e-9)) return circle(a, r);
  const int half = curveSegments(r, Pi, 4);
  const double along = std::atan2(b.Y - a.Y, b.X - a.X);
  std::vector<Point> points;
  points.reserve(2 * (half + 1));
  // Round the end at b from one side to the other, then the end at a.
  for (const auto& [centre, from] : {std::pair{b, along - Pi / 2}, std::pair{a, along + Pi / 2}})
    for (int k = 0; k <= half; ++k) {
      const double t = from + Pi * k / half;
      points.push_back({centre.X + r * std::cos(t), centre.Y + r * std::sin(t)});
    }
  return points;
}

Path holePath(Point drill, bool oval, const Frame& frame) {
  // A hole that is not oval, or has equal sides, is a circle of diameter drill.X; otherwise it is
  // a stadium centred at the origin before the frame places it.
  if (!oval || drill.X == drill.Y) return toPath(frame(circle({0, 0}, drill.X / 2)));
  return toPath(frame(stadium(drill.X, drill.Y)));
}

}  // namespace look
