#pragma once
// A projection for geometry tests that maps scene coordinates to feedback
// window coordinates in a known way, and back.

#include <GL/gl.h>

#include "testing/Feedback.h"
#include "testing/GlContext.h"

namespace testing_support {

// A point of a feedback primitive back in scene coordinates.
struct Point {
  double x, y, z;
};

// Scales scene x, y by xy and z by z over a viewport of 2000 by 2000 pixels:
// window = (scaled scene + 1) * 1000, z = (scaled z + 1) / 2. The large
// viewport keeps the sub-pixel snapping of window coordinates far below the
// tolerances of the tests.
class Projection {
 public:
  static constexpr double kHalf = 1000;
  Projection(double xy, double z) : xy_(xy), z_(z) {
    resetMatrices(static_cast<int>(2 * kHalf), static_cast<int>(2 * kHalf));
    glMatrixMode(GL_PROJECTION);
    glScaled(xy, xy, z);
    glMatrixMode(GL_MODELVIEW);
  }
  Point scene(const FeedbackVertex& v) const {
    return {(v.x / kHalf - 1) / xy_, (v.y / kHalf - 1) / xy_, (2 * v.z - 1) / z_};
  }

 private:
  double xy_, z_;
};

}  // namespace testing_support
