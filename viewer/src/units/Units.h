#pragma once
// The units the program measures in, in one place: board files count in
// 0.1 micrometre, the drawn scene in 100 millimetres, glTF in metres.

#include <cmath>

namespace units {

constexpr double kFileUnitsPerMm = 10000.0;  // the XML boards' 0.1 µm, and KiCad boards mapped onto them
constexpr double kMmPerSceneUnit = 100.0;
constexpr double kSceneUnitsPerMm = 1.0 / kMmPerSceneUnit;
constexpr double kFileUnitsPerSceneUnit = kFileUnitsPerMm * kMmPerSceneUnit;
constexpr double kMetresPerMm = 0.001;

// Millimetres rounded to the nearest file unit (halves away from zero), as
// the XML boards' records hold them; beyond what a long long holds (or not a
// number) the nearest end, or 0.
inline long long toFileUnits(double mm) {
  const double units = std::round(mm * kFileUnitsPerMm);
  if (!(units == units)) return 0;
  if (units >= 9.2e18) return 9200000000000000000LL;
  if (units <= -9.2e18) return -9200000000000000000LL;
  return static_cast<long long>(units);
}

}  // namespace units
