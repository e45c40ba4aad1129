#pragma once
// How a KiCad board's measures and layers map onto the viewer's board
// objects, shared by the import of the objects and of their extras.

// Board file units per millimetre (the viewer's boards use 0.1 µm).
constexpr double kKicadUnitsPerMm = 10000.0;

// Viewer copper layer of a KiCad copper layer: F.Cu 1, In1..In14 2..15
// (deeper inner layers share 15), B.Cu 16.
int viewerCopperLayer(int kicadLayer);
