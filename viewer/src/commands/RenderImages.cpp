#include "commands/RenderImages.h"

#include <cstdio>

std::vector<unsigned char> downsampleRgba(const std::vector<unsigned char>& pixels, int width, int height,
                                          int factor) {
  if (factor <= 1) return pixels;
  const int w = width / factor, h = height / factor;
  std::vector<unsigned char> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  const unsigned samples = static_cast<unsigned>(factor * factor);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned long colour[3] = {0, 0, 0}, alpha = 0;
      for (int dy = 0; dy < factor; ++dy) {
        const unsigned char* p =
            &pixels[(static_cast<size_t>(y * factor + dy) * static_cast<size_t>(width) + static_cast<size_t>(x * factor)) * 4];
        for (int dx = 0; dx < factor; ++dx, p += 4) {
          for (int k = 0; k < 3; ++k) colour[k] += static_cast<unsigned long>(p[k]) * p[3];
          alpha += p[3];
        }
      }
      unsigned char* q = &out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      for (int k = 0; k < 3; ++k) q[k] = alpha ? static_cast<unsigned char>((colour[k] + alpha / 2) / alpha) : 0;
      q[3] = static_cast<unsigned char>((alpha + samples / 2) / samples);
    }
  return out;
}

std::vector<unsigned char> dropAlpha(const std::vector<unsigned char>& pixels) {
  std::vector<unsigned char> out(pixels.size() / 4 * 3);
  for (size_t i = 0, j = 0; i + 3 < pixels.size(); i += 4, j += 3) {
    out[j] = pixels[i];
    out[j + 1] = pixels[i + 1];
    out[j + 2] = pixels[i + 2];
  }
  return out;
}

std::string suffixedFileName(const std::string& output, const std::string& name) {
  const size_t dot = output.size() >= 4 ? output.size() - 4 : output.size();
  return output.substr(0, dot) + "-" + name + output.substr(dot);
}

std::string frameFileName(const std::string& output, int index, int count) {
  int digits = 3;
  for (int n = count - 1; n >= 1000; n /= 10) ++digits;
  char number[32];
  std::snprintf(number, sizeof number, "%0*d", digits, index);
  return suffixedFileName(output, number);
}
