#pragma once
// The units the program measures in, in one place: board files count in
// 0.1 micrometre, the drawn scene in 100 millimetres, glTF in metres.

namespace units {

constexpr double kFileUnitsPerMm = 10000.0;  // the XML boards' 0.1 µm, and KiCad boards mapped onto them
constexpr double kMmPerSceneUnit = 100.0;
constexpr double kSceneUnitsPerMm = 1.0 / kMmPerSceneUnit;
constexpr double kFileUnitsPerSceneUnit = kFileUnitsPerMm * kMmPerSceneUnit;
constexpr double kMetresPerMm = 0.001;

}  // namespace units
