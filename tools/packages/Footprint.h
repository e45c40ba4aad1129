#pragma once
// The copper a package puts on the board, in the package's own frame
// (millimetres, degrees): through-hole pads and SMD lands, each with its pin name.
#include <string>
#include <vector>

#include "PackageList.h"

enum PadShape { kPadRound = 1, kPadOctagon = 2, kPadLong = 3, kPadOffset = 4 };

struct FootprintPad {
  std::string pin;
  double x = 0, y = 0, angle = 0;
  int shape = kPadRound;
  double drill = 0;
  int elongation = 0;  // percent, for long and offset pads
};

struct FootprintLand {
  std::string pin;
  double x = 0, y = 0, angle = 0;
  double dx = 0, dy = 0;
};

struct Footprint {
  std::vector<FootprintPad> pads;
  std::vector<FootprintLand> lands;
};

// The footprint of a listed package by its kind; false with a message when the
// kind is unknown.
bool makeFootprint(const PackageSpec& spec, Footprint& out, std::string& error);
