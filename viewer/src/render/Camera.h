#pragma once
// Where a frame is seen from: the board is scaled, then turned about x, y and
// z (degrees, in that order), then moved by translation (y pointing down the
// screen), all in front of the eye at one unit's distance.

#include "render/Vector3.h"

struct Camera {
  Vector3 translation{0, 0, 0};
  Vector3 rotation{360, 360, 360};
  Vector3 scale{0.4, 0.4, 0.4};
};
