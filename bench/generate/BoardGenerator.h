#pragma once

#include <cstdio>

// Writes a large board file in the viewer's board vocabulary: an outline,
// layer colours, signals with many wires and vias, and placed elements whose
// packages carry through-hole pads or SMD lands.
struct BoardCounts {
  long wires = 0;
  long vias = 0;
  long elements = 0;
  long pads = 0;
  long smds = 0;
};

class BoardGenerator {
 public:
  int signals = 5200;
  int wiresPerSignal = 14;
  int elements = 3200;

  // Writes the board to OUT; returns the counts of what was written.
  BoardCounts write(std::FILE* out) const;
};
