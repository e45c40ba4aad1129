#pragma once
// 4 by 4 matrices kept column-major, as OpenGL keeps them.

// out = a * b. out may not be a or b.
inline void multiplyColumnMatrices(const double* a, const double* b, double* out) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + r] * b[c * 4 + k];
      out[c * 4 + r] = sum;
    }
}
