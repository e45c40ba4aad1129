#include "board/BoardValues.h"

#include <algorithm>
#include <cmath>

#include "board/BoardTags.h"

int boardNumber(int32_t tag, int value) {
  switch (tag) {
    case BoardTag::Layer:
    case BoardTag::Number:
      return std::clamp(value, -kBoardLayerLimit, kBoardLayerLimit);
    case BoardTag::Color:
    case BoardTag::Shape:
    case BoardTag::Mirror:
      return value;
    default:
      return std::clamp(value, -kBoardCoordinateLimit, kBoardCoordinateLimit);
  }
}

double boardAngle(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  return std::fmod(degrees, 360.0);
}
