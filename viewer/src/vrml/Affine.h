#pragma once
// A plain 3x4 affine matrix, rows of [m00 m01 m02 t], and the transforms
// VRML nodes are made of.

#include <cmath>

namespace vrml {

struct Affine {
  double M[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

  static Affine translation(const double* t) {
    Affine a;
    for (int i = 0; i < 3; ++i) a.M[i][3] = t[i];
    return a;
  }
  static Affine scaling(const double* s) {
    Affine a;
    for (int i = 0; i < 3; ++i) a.M[i][i] = s[i];
    return a;
  }
  // Axis x y z and angle in radians; sign -1 turns the other way.
  static Affine rotation(const double* r, double sign = 1) {
    Affine a;
    double x = r[0], y = r[1], z = r[2];
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length <= 0) return a;
    x /= length, y /= length, z /= length;
    const double angle = sign * r[3], c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    const double m[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                            {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                            {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) a.M[i][j] = m[i][j];
    return a;
  }
  // The transform of a VRML Transform node: T C R SR S -SR -C.
  static Affine transform(const double* translation, const double* rotation, const double* scale,
                          const double* scaleOrientation, const double* center) {
    const double minusCenter[3] = {-center[0], -center[1], -center[2]};
    return Affine::translation(translation) * Affine::translation(center) * Affine::rotation(rotation) *
           Affine::rotation(scaleOrientation) * Affine::scaling(scale) * Affine::rotation(scaleOrientation, -1) *
           Affine::translation(minusCenter);
  }
  Affine operator*(const Affine& b) const {
    Affine r;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 4; ++j) {
        double v = j == 3 ? M[i][3] : 0;
        for (int k = 0; k < 3; ++k) v += M[i][k] * b.M[k][j];
        r.M[i][j] = v;
      }
    }
    return r;
  }
  double determinant() const {
    return M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) - M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0]) +
           M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0]);
  }
};

}  // namespace vrml
