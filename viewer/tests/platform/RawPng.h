/*
 * Supplies the test-side PNG readers. readRawPng uses libpng's row-by-row reader to fill an
 * RgbImage and records header facts in RawPngInfo. readPngChunks walks the file's chunk layout
 * itself, without libpng, so tests can check chunk order and raw chunk data.
 */
#pragma once
// Decodes an 8-bit RGB or RGBA PNG exactly as stored, without the gamma conversion
// that libpng's simplified reader applies to files with a gamma chunk.

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "testing/Image.h"

// colorType, interlace and srgbIntent start at -1 so that a field never read cannot be mistaken
// for a real PNG value.
struct RawPngInfo {
  int bitDepth = 0;
  int colorType = -1;
  int interlace = -1;
  bool hasGamma = false;
  double gamma = 0;
  int srgbIntent = -1;  // the sRGB chunk's rendering intent, -1 without one
  std::vector<uint8_t> alpha;  // one byte a pixel for RGBA files, rows top to bottom
};

// Returns false if the file will not open, if libpng reports an error, or if the image is not
// 8-bit RGB or RGBA; in that last case the header fields in info are still filled.
inline bool readRawPng(const std::string& path, testing_support::RgbImage& image, RawPngInfo& info) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop pngInfo = png ? png_create_info_struct(png) : nullptr;
  // On a read error libpng jumps back here, and setjmp then returns nonzero, so this branch also
  // handles failures during reading.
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
  // Sets srgbIntent back to -1 when the file has no sRGB chunk, so its value does not depend on
  // what libpng left there.
  if (!png_get_sRGB(png, pngInfo, &info.srgbIntent)) info.srgbIntent = -1;
  const bool rgba = info.colorType == PNG_COLOR_TYPE_RGB_ALPHA;
  bool ok = info.bitDepth == 8 && (info.colorType == PNG_COLOR_TYPE_RGB || rgba);
  if (ok) {
    image.width = static_cast<int>(png_get_image_width(png, pngInfo));
    image.height = static_cast<int>(png_get_image_height(png, pngInfo));
    const size_t count = static_cast<size_t>(image.width) * image.height;
    image.pixels.assign(count * 3, 0);
    info.alpha.assign(rgba ? count : 0, 0);
    // Holds one RGBA row, four bytes a pixel; RGB rows do not need it.
    std::vector<uint8_t> row(static_cast<size_t>(image.width) * 4);
    for (int y = 0; y < image.height; ++y) {
      uint8_t* rgb = &image.pixels[static_cast<size_t>(y) * image.width * 3];
      if (!rgba) {
        // An RGB row already has the three-byte layout of the image, so it is read straight into
        // place.
        png_read_row(png, rgb, nullptr);
        continue;
      }
      png_read_row(png, row.data(), nullptr);
      for (int x = 0; x < image.width; ++x) {
        // Splits each RGBA pixel: for x = 2, row bytes 8 to 10 go to rgb bytes 6 to 8, and row
        // byte 11 goes to alpha.
        for (int c = 0; c < 3; ++c) rgb[x * 3 + c] = row[static_cast<size_t>(x) * 4 + c];
        info.alpha[static_cast<size_t>(y) * image.width + x] = row[static_cast<size_t>(x) * 4 + 3];
      }
    }
    // Reads the chunks that follow the image data, so the whole file is consumed before the
    // structs are freed.
    png_read_end(png, nullptr);
  }
  png_destroy_read_struct(&png, &pngInfo, nullptr);
  std::fclose(file);
  return ok;
}

// The chunks of a PNG file in file order: each chunk's type and its data.
struct PngChunk {
  std::string type;
  std::vector<uint8_t> data;
  // The big-endian four-byte number at offset.
  uint32_t number(size_t offset) const {
    return static_cast<uint32_t>(data[offset]) << 24 | static_cast<uint32_t>(data[offset + 1]) << 16 |
           static_cast<uint32_t>(data[offset + 2]) << 8 | data[offset + 3];
  }
};

// Skips the 8-byte signature without checking it. Each chunk is a 4-byte big-endian length, a
// 4-byte type, the data and a 4-byte CRC, which is not checked. A short read ends the walk and
// drops that chunk, and a file that will not open gives an empty list.
inline std::vector<PngChunk> readPngChunks(const std::string& path) {
  std::vector<PngChunk> chunks;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return chunks;
  uint8_t signature[8];
  if (std::fread(signature, 1, 8, file) == 8) {
    uint8_t head[8];
    while (std::fread(head, 1, 8, file) == 8) {
      // For example, length bytes 00 00 00 0D give 13, the data length of an IHDR chunk.
      const uint32_t length = static_cast<uint32_t>(head[0]) << 24 | static_cast<uint32_t>(head[1]) << 16 |
                              static_cast<uint32_t>(head[2]) << 8 | head[3];
      PngChunk chunk;
      chunk.type.assign(reinterpret_cast<const char*>(head + 4), 4);
      chunk.data.resize(length);
      uint8_t crc[4];
      // For a zero-length chunk such as IEND, no data is read and only the CRC follows.
      if ((length && std::fread(chunk.data.data(), 1, length, file) != length) || std::fread(crc, 1, 4, file) != 4)
        break;
      chunks.push_back(std::move(chunk));
    }
  }
  std::fclose(file);
  return chunks;
}
