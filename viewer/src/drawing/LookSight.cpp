#include "drawing/LookSight.h"

#include <cmath>

#include "detail/PartSight.h"

EyeSide eyeSide(const double clip[16], double top, double bottom) {
  // The eye is the point (or, in a parallel view, the direction) that clip
  // takes to x = y = w = 0: the null vector of the x, y and w rows, found as
  // their four-dimensional cross product.
  auto at = [&](int row, int column) { return clip[column * 4 + row]; };
  const int rows[3] = {0, 1, 3};
  double eye[4];
  for (int k = 0; k < 4; ++k) {
    int c[3], n = 0;
    for (int j = 0; j < 4; ++j)
      if (j != k) c[n++] = j;
    auto m = [&](int i, int j) { return at(rows[i], c[j]); };
    const double minor = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
                         m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
                         m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
    eye[k] = (k % 2 == 0 ? 1 : -1) * minor;
  }
  // Turned so that it points towards the viewer: clip z falls towards the near plane.
  double depth = 0;
  for (int j = 0; j < 4; ++j) depth += at(2, j) * eye[j];
  if (!(depth != 0) || !std::isfinite(depth)) return EyeSide::Between;
  if (depth > 0)
    for (double& e : eye) e = -e;
  const double length = std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2] + eye[3] * eye[3]);
  if (!(length > 0)) return EyeSide::Between;
  for (double& e : eye) e /= length;
  // An eye behind the scene's infinity: not a camera's matrix.
  if (eye[3] < -1e-12) return EyeSide::Between;
  // Heights of the eye over each face, in the eye's own scale (a point's
  // height divided by its distance, a direction's slope): edge-on within
  // rounding counts as between.
  constexpr double kEdgeOn = 1e-9;
  if (eye[2] - top * eye[3] > kEdgeOn) return EyeSide::Above;
  if (eye[2] - bottom * eye[3] < -kEdgeOn) return EyeSide::Below;
  return EyeSide::Between;
}

LookSight lookSight(const FrameView* view, double boardAlpha, double top, double bottom) {
  LookSight sight;
  if (!view || boardAlpha < 1) return sight;
  sight.inner = false;
  switch (eyeSide(view->clip, top, bottom)) {
    case EyeSide::Above: sight.back = false; break;
    case EyeSide::Below: sight.front = false; break;
    case EyeSide::Between: break;
  }
  return sight;
}
