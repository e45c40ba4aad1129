#pragma once
// Decodes an 8-bit RGB PNG exactly as stored, without the gamma conversion
// that libpng's simplified reader applies to files with a gamma chunk.

#include <png.h>

#include <cstdio>
#include <string>

#include "testing/Image.h"

struct RawPngInfo {
  int bitDepth = 0;
  int colorType = -1;
  int interlace = -1;
  bool hasGamma = false;
  double gamma = 0;
};

inline bool readRawPng(const std::string& path, testing_support::RgbImage& image, RawPngInfo& info) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop pngInfo = png ? png_create_info_struct(png) : nullptr;
  if (!pngInfo || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &pngInfo, nullptr);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, pngInfo);
  info.bitDepth = png_get_bit_depth(png, pngInfo);
  info.colorType = png_get_color_type(png, pngInfo);
  info.interlace = png_get_interlace_type(png, pngInfo);
  info.hasGamma = png_get_gAMA(png, pngInfo, &info.gamma) != 0;
  bool ok = info.bitDepth == 8 && info.colorType == PNG_COLOR_TYPE_RGB;
  if (ok) {
    image.width = static_cast<int>(png_get_image_width(png, pngInfo));
    image.height = static_cast<int>(png_get_image_height(png, pngInfo));
    image.pixels.assign(static_cast<size_t>(image.width) * image.height * 3, 0);
    for (int y = 0; y < image.height; ++y) {
      png_read_row(png, &image.pixels[static_cast<size_t>(y) * image.width * 3], nullptr);
    }
    png_read_end(png, nullptr);
  }
  png_destroy_read_struct(&png, &pngInfo, nullptr);
  std::fclose(file);
  return ok;
}
