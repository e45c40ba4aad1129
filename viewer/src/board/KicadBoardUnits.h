#pragma once
// How a KiCad board's measures and layers map onto the viewer's board
// objects, shared by the import of the objects and of their extras.

#include "units/Units.h"

// Board file units per millimetre (the viewer's boards use 0.1 µm).
constexpr double kKicadUnitsPerMm = units::kFileUnitsPerMm;

// Viewer copper layer of a KiCad copper layer: F.Cu 1, In1..In14 2..15,
// B.Cu 16 as on the XML boards, and In15..In30 115..130 (clear of the XML
// boards' technical layers 17 and up, the outline's 20 among them).
int viewerCopperLayer(int kicadLayer);
