// The bounds of the numbers that a board file gives. The board reader passes
// every number it stores through boardNumber or boardAngle, so the drawing,
// centring and summary code may do arithmetic on any stored value without
// overflow, whatever the file held (INT_MIN, INT_MAX, NaN, infinities).
#pragma once

#include <cstdint>

// Coordinates and sizes, in file units of 0.1 um: a 100 m board. The sum or
// difference of any two stays inside int.
constexpr int kBoardCoordinateLimit = 1000000000;
// Layer numbers: far beyond the 255 layers of a real board, and small enough
// that every layer height stays a few scene units.
constexpr int kBoardLayerLimit = 65535;

// The value of an integer element with board tag id, made safe: layer
// numbers are clamped to +-kBoardLayerLimit, coordinates and sizes to
// +-kBoardCoordinateLimit. Codes that are only compared or looked up
// (colour index, shape, mirror flag) keep their value.
int boardNumber(int32_t tag, int value);

// An angle in degrees, made safe: NaN and infinities become 0; other values
// are reduced to the same direction within (-360, 360).
double boardAngle(double degrees);
