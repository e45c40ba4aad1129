#include "kicad/PadShapes.h"

#include <algorithm>
#include <cmath>

#include "kicad/KicadGeometry.h"

namespace kicad {

using pcb::Point;

namespace {

constexpr double Pi = 3.14159265358979323846;

int stepsFor(double radius) { return curveSegments(radius, 2 * Pi, 8); }

}  // namespace

std::vector<Point> circle(Point centre, double radius) {
  const int steps = stepsFor(radius);
  std::vector<Point> points(steps);
  for (int i = 0; i < steps; ++i)
    points[i] = {centre.X + radius * std::cos(2 * Pi * i / steps), centre.Y + radius * std::sin(2 * Pi * i / steps)};
  return points;
}

std::vector<Point> roundedRect(double w, double h, double r, double c, unsigned chamfered) {
  const double hx = w / 2, hy = h / 2;
  r = std::clamp(r, 0.0, std::min(hx, hy));
  c = std::clamp(c, 0.0, std::min(w, h));
  // Corners in order: top-left, top-right, bottom-right, bottom-left (y down).
  const Point corner[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  const unsigned flag[4] = {pcb::Pad::TopLeft, pcb::Pad::TopRight, pcb::Pad::BottomRight, pcb::Pad::BottomLeft};
  // A quarter of a whole circle's steps, rounded up to stay within the tolerance.
  const int quarter = std::max(2, (stepsFor(r) + 3) / 4);
  std::vector<Point> points;
  for (int i = 0; i < 4; ++i) {
    const Point p = corner[i];
    const double sx = p.X < 0 ? 1 : -1, sy = p.Y < 0 ? 1 : -1;  // towards the inside
    if ((chamfered & flag[i]) && c > 0) {
      const Point a{p.X, p.Y + sy * c}, b{p.X + sx * c, p.Y};
      const bool verticalFirst = i == 0 || i == 2;
      points.push_back(verticalFirst ? a : b);
      points.push_back(verticalFirst ? b : a);
    } else if (r > 0) {
      const Point centre{p.X + sx * r, p.Y + sy * r};
      // A quarter turn from the incoming edge to the outgoing one.
      const double start = (i == 0 ? 180 : i == 1 ? 270 : i == 2 ? 0 : 90) * Pi / 180;
      for (int k = 0; k <= quarter; ++k) {
        const double a = start + Pi / 2 * k / quarter;
        points.push_back({centre.X + r * std::cos(a), centre.Y + r * std::sin(a)});
      }
    } else {
      points.push_back(p);
    }
  }
  return points;
}

std::vector<Point> stadium(double w, double h) { return roundedRect(w, h, std::min(w, h) / 2, 0, 0); }

std::vector<Point> padShape(pcb::Pad::Form form, const pcb::Pad& pad) {
  const double w = pad.Size.X, h = pad.Size.Y;
  const double smaller = std::min(w, h);
  switch (form) {
    case pcb::Pad::Circle: return circle({0, 0}, w / 2);
    case pcb::Pad::Oval: return stadium(w, h);
    case pcb::Pad::RoundRect:
      return roundedRect(w, h, pad.RoundRatio * smaller, pad.ChamferRatio * smaller, pad.Chamfered);
    case pcb::Pad::Trapezoid: {
      // rect_delta's y widens the side at y > 0 (downwards in the file) and
      // its x the side at x < 0.
      const double hx = w / 2, hy = h / 2, dx = pad.Delta.X / 2, dy = pad.Delta.Y / 2;
      return {{-hx - dy, hy + dx}, {hx + dy, hy - dx}, {hx - dy, -hy + dx}, {-hx + dy, -hy - dx}};
    }
    case pcb::Pad::Octagon: {
      const double cut = smaller * (1 - 1 / (1 + std::sqrt(2.0)));
      return roundedRect(w, h, 0, cut / 2, pcb::Pad::TopLeft | pcb::Pad::TopRight | pcb::Pad::BottomLeft |
                                                pcb::Pad::BottomRight);
    }
    case pcb::Pad::Offset: {
      // A long pad reaching from its hole to one side: the hole sits at one end.
      const double length = w * (1 + pad.Elongation / 100);
      std::vector<Point> slot = stadium(length, h);
      for (Point& p : slot) p.X += (length - w) / 2;
      return slot;
    }
    case pcb::Pad::Rect:
    case pcb::Pad::Custom:
    default: return roundedRect(w, h, 0, pad.ChamferRatio * smaller, pad.Chamfered);
  }
}

std::vector<Point> padOutline(const pcb::Pad& pad) {
  return padShape(pad.Shape == pcb::Pad::Custom ? pad.Anchor : pad.Shape, pad);
}

}  // namespace kicad
