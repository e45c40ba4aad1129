#include "detail/PartSight.h"

#include <algorithm>
#include <limits>

BoxSight sightOfBox(const double clip[16], int width, int height, const float min[3], const float max[3]) {
  BoxSight sight;
  // Clip coordinates of the eight corners.
  double c[8][4];
  for (int k = 0; k < 8; ++k) {
    const double p[3] = {(k & 1) ? max[0] : min[0], (k & 2) ? max[1] : min[1], (k & 4) ? max[2] : min[2]};
    for (int r = 0; r < 4; ++r) c[k][r] = clip[r] * p[0] + clip[4 + r] * p[1] + clip[8 + r] * p[2] + clip[12 + r];
  }
  // Outside when every corner lies beyond the same plane of the volume
  // -w <= x, y, z <= w.
  for (int axis = 0; axis < 3; ++axis) {
    bool below = true, above = true;
    for (int k = 0; k < 8; ++k) {
      below = below && c[k][axis] < -c[k][3];
      above = above && c[k][axis] > c[k][3];
    }
    if (below || above) {
      sight.outside = true;
      return sight;
    }
  }
  double lo[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  double hi[2] = {-lo[0], -lo[1]};
  for (int k = 0; k < 8; ++k) {
    if (c[k][3] <= 0) {
      // A corner at or behind the eye: the part may cover the whole view.
      sight.pixels = std::numeric_limits<double>::infinity();
      return sight;
    }
    for (int a = 0; a < 2; ++a) {
      const double ndc = c[k][a] / c[k][3];
      lo[a] = std::min(lo[a], ndc);
      hi[a] = std::max(hi[a], ndc);
    }
  }
  sight.pixels = std::max((hi[0] - lo[0]) * width, (hi[1] - lo[1]) * height) / 2;
  return sight;
}

PartDetail partDetail(const BoxSight& sight, bool moving, double simplifiedError) {
  if (sight.outside) return PartDetail::Hidden;
  if (!moving) return PartDetail::Full;
  if (sight.pixels < kBoxPixels) return PartDetail::Box;
  if (simplifiedError >= 0 && simplifiedError * sight.pixels <= kSimplifiedErrorPixels) return PartDetail::Simplified;
  return PartDetail::Full;
}
