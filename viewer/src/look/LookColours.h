#pragma once
// Colours of a board's look from what its stack-up writes: KiCad's named
// mask, silkscreen and body colours, "#RRGGBB" and "#RRGGBBAA", and the
// copper finish.

#include <string>

namespace look {

struct Colour {
  float R = 0, G = 0, B = 0, A = 1;
};

// The mask of that stack-up colour; green when none or unknown. Named and
// "#RRGGBB" colours are KiCad's usual slightly translucent mask.
Colour maskColour(const std::string& written);

// The silkscreen of that colour; white when none or unknown.
Colour silkColour(const std::string& written);

// The board body's edge: the dielectric's colour when given, else its
// material's (FR4 when none).
Colour bodyColour(const std::string& colour, const std::string& material);

// Bare copper in the finish written as copper_finish: gold for ENIG, ENEPIG
// and hard gold; silver-grey for HAL/HASL, immersion tin and silver; copper
// for none, OSP and anything else.
Colour finishColour(const std::string& finish);

// Copper under a mask of that colour: a lighter shade of the mask.
Colour coveredCopperColour(const Colour& mask);

// A named or "#RRGGBB(AA)" colour; false when neither.
bool parseColour(const std::string& written, Colour& out);

}  // namespace look
