/*
 * Turns each element's package footprint into pads and lands in board coordinates and angles, and
 * builds the copper shape of each one for clearance checks. placeElements does this for the whole
 * plan and records a courtyard box around each element. findPin later looks up a net pin's
 * position and copper in that result. Each PlacedElement points at its ElementSpec inside the
 * plan, so the plan's element list must outlive the placed list and must not change under it.
 */
#include "Placement.h"

#include <algorithm>
#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

// Package frame to board: a mirrored part is turned over about its x axis.
Point2 toBoard(const ElementSpec& e, double x, double y) {
  // Mirrors first, then rotates, then moves: an element at (10, 5) turned by 90 maps package point
  // (1, 0) to (10, 6).
  const Point2 p = rotated({x, e.mirror ? -y : y}, e.angle);
  return {e.x + p.x, e.y + p.y};
}

double toBoardAngle(const ElementSpec& e, double angle) {
  // A mirrored part turns the package angle the other way.
  return normalAngle(e.angle + (e.mirror ? -angle : angle));
}

void widen(Point2& lo, Point2& hi, const CopperShape& s) {
  Point2 a, b;
  s.bounds(a, b);
  lo = {std::min(lo.x, a.x), std::min(lo.y, a.y)};
  hi = {std::max(hi.x, b.x), std::max(hi.y, b.y)};
}

}  // namespace

double normalAngle(double angle) {
  // fmod keeps the sign, so -90 needs the added 360 to become 270; 720 becomes 0.
  double a = std::fmod(angle, 360.0);
  if (a < 0) a += 360;
  return a;
}

CopperShape padCopper(const PlacedPad& pad) {
  // The copper is 10% wider than the drill.
  const double d = pad.drill * 1.1;
  const double e = pad.elongation / 100;  // whole multiples only, as the viewer draws them
  // This is the radius of the circle through an octagon's corners when its flat sides are d/2 from
  // the centre.
  const double octagon = d / 2 / std::cos(kPi / 8);
  const Point2 dir = rotated({1, 0}, pad.angle);
  const double stretch = e * d / 2;
  switch (pad.shape) {
    // Long pads stretch both ways along the pad angle, offset pads only forwards. For example,
    // elongation 100 with d 1.1 moves each end by 0.55 mm.
    case kPadLong:
      return CopperShape::capsule({pad.at.x - dir.x * stretch, pad.at.y - dir.y * stretch},
                                  {pad.at.x + dir.x * stretch, pad.at.y + dir.y * stretch}, octagon,
                                  kBothLayers);
    case kPadOffset:
      return CopperShape::capsule(pad.at, {pad.at.x + dir.x * stretch, pad.at.y + dir.y * stretch},
                                  octagon, kBothLayers);
    case kPadOctagon:
      return CopperShape::capsule(pad.at, pad.at, octagon, kBothLayers);
    default:
      return CopperShape::capsule(pad.at, pad.at, d / 2, kBothLayers);
  }
}

CopperShape landCopper(const PlacedLand& land) {
  return CopperShape::rectangle(land.at, land.dx / 2, land.dy / 2, land.angle, land.layers);
}

bool placeElements(const BoardPlan& board, const PackageList& packages,
                   std::vector<PlacedElement>& out, std::string& error) {
  out.clear();
  for (const ElementSpec& e : board.elements) {
    const PackageSpec* spec = packages.find(e.package);
    if (!spec) {
      error = "element " + e.name + ": package " + e.package + " is not in the package list";
      return false;
    }
    Footprint footprint;
    if (!makeFootprint(*spec, footprint, error)) return false;
    PlacedElement placed;
    placed.spec = &e;
    // The courtyard starts at the element origin, so it always contains the origin, even when no
    // copper lies there.
    placed.courtyardLo = {e.x, e.y};
    placed.courtyardHi = {e.x, e.y};
    for (const FootprintPad& fp : footprint.pads) {
      PlacedPad p;
      p.pin = fp.pin;
      p.at = toBoard(e, fp.x, fp.y);
      p.angle = toBoardAngle(e, fp.angle);
      p.shape = fp.shape;
      p.drill = fp.drill;
      p.elongation = fp.elongation;
      placed.pads.push_back(p);
      widen(placed.courtyardLo, placed.courtyardHi, padCopper(p));
    }
    for (const FootprintLand& fl : footprint.lands) {
      PlacedLand l;
      l.pin = fl.pin;
      l.at = toBoard(e, fl.x, fl.y);
      l.angle = toBoardAngle(e, fl.angle);
      l.dx = fl.dx;
      l.dy = fl.dy;
      // Mirrored parts put their lands on the bottom layer, while pads stay on both layers.
      l.layers = e.mirror ? kBottomLayer : kTopLayer;
      placed.lands.push_back(l);
      widen(placed.courtyardLo, placed.courtyardHi, landCopper(l));
    }
    out.push_back(placed);
  }
  return true;
}

// Searches elements with the given name in order, pads before lands, and returns the first pin
// that matches. When the element or the pin is missing it returns false and leaves out unchanged.
bool findPin(const std::vector<PlacedElement>& elements, const PinRef& ref, PinCopper& out) {
  for (const PlacedElement& e : elements) {
    if (e.spec->name != ref.element) continue;
    for (const PlacedPad& p : e.pads) {
      if (p.pin == ref.pin) {
        out.at = p.at;
        out.shape = padCopper(p);
        return true;
      }
    }
    for (const PlacedLand& l : e.lands) {
      if (l.pin == ref.pin) {
        out.at = l.at;
        out.shape = landCopper(l);
        return true;
      }
    }
  }
  return false;
}
