#pragma once
// 4 by 4 matrices kept column-major, as OpenGL keeps them.

#include <cmath>

// out = a * b. out may not be a or b.
inline void multiplyColumnMatrices(const double* a, const double* b, double* out) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + r] * b[c * 4 + k];
      out[c * 4 + r] = sum;
    }
}

// The matrices glTranslated, glScaled and glRotated (degrees about the axis
// (x, y, z)) multiply by. A rotation about a zero axis is the identity.
inline void columnTranslation(double x, double y, double z, double* out) {
  const double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
  for (int k = 0; k < 16; ++k) out[k] = m[k];
}

inline void columnScale(double x, double y, double z, double* out) {
  const double m[16] = {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
  for (int k = 0; k < 16; ++k) out[k] = m[k];
}

inline void columnRotation(double degrees, double x, double y, double z, double* out) {
  const double length = std::sqrt(x * x + y * y + z * z);
  if (length == 0) {
    columnScale(1, 1, 1, out);
    return;
  }
  x /= length;
  y /= length;
  z /= length;
  const double a = degrees * 3.14159265358979323846 / 180, c = std::cos(a), s = std::sin(a), t = 1 - c;
  const double m[16] = {t * x * x + c,     t * x * y + s * z, t * x * z - s * y, 0,
                        t * x * y - s * z, t * y * y + c,     t * y * z + s * x, 0,
                        t * x * z + s * y, t * y * z - s * x, t * z * z + c,     0,
                        0,                 0,                 0,                 1};
  for (int k = 0; k < 16; ++k) out[k] = m[k];
}
