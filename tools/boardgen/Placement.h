#pragma once
// Elements placed on the board: their pads and lands in board coordinates and
// angles, as the board file holds them.
#include <string>
#include <vector>

#include "BoardPlan.h"
#include "Footprint.h"
#include "Geometry.h"
#include "PackageList.h"

struct PlacedPad {
  std::string pin;
  Point2 at;
  double angle = 0;
  int shape = 0;
  double drill = 0;
  int elongation = 0;
};

struct PlacedLand {
  std::string pin;
  Point2 at;
  double angle = 0;
  double dx = 0, dy = 0;
  int layers = kTopLayer;
};

struct PlacedElement {
  const ElementSpec* spec = nullptr;
  std::vector<PlacedPad> pads;
  std::vector<PlacedLand> lands;
  Point2 courtyardLo, courtyardHi;  // around the copper: no vias here
};

// A pin of a placed element: where it is, its copper and which layers it is on.
struct PinCopper {
  Point2 at;
  CopperShape shape;
};

// Places every element of board with its package's footprint; false with a
// message when a package is not in the list.
bool placeElements(const BoardPlan& board, const PackageList& packages,
                   std::vector<PlacedElement>& out, std::string& error);

// The copper of a pad or land.
CopperShape padCopper(const PlacedPad& pad);
CopperShape landCopper(const PlacedLand& land);

// The pin `pin` of element `element`; false when there is none.
bool findPin(const std::vector<PlacedElement>& elements, const PinRef& ref, PinCopper& out);

// Angle in [0, 360).
double normalAngle(double angle);
