#pragma once
// RGB images for tests: framebuffer grabs, PNG files and comparison against
// stored reference images with a tolerance.

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // rows top to bottom, 3 bytes a pixel

  const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 3]; }
};

// Reads the current read buffer's rectangle (GL origin bottom-left) into an
// image whose rows run top to bottom.
RgbImage grabFramebuffer(int x, int y, int width, int height);

bool readPng(const std::string& path, RgbImage& out);  // 8-bit RGB or RGBA, any bit depth is converted
bool writePngFile(const std::string& path, const RgbImage& image);

struct CompareResult {
  bool same = false;
  double badFraction = 0;  // pixels whose channel differs by more than the tolerance
  int maxDifference = 0;
  std::string message;
};

// Pixels match when no channel differs by more than channelTolerance; the
// images match when at most maxBadFraction of the pixels do not.
CompareResult compareImages(const RgbImage& actual, const RgbImage& expected, int channelTolerance,
                            double maxBadFraction);

// Compares image with the reference PNG at referencePath (relative paths are
// taken from the source tree). With TARVIK_UPDATE_REFERENCES=1 in the
// environment the reference is (re)written instead. On a mismatch the actual
// image is written next to the build tree as NAME.actual.png for inspection.
CompareResult matchReference(const RgbImage& image, const std::string& referencePath, int channelTolerance = 24,
                             double maxBadFraction = 0.01);

// Absolute path of a file in the source tree (TARVIK_SOURCE_DIR or the
// compiled-in default).
std::string sourcePath(const std::string& relative);

}  // namespace testing_support
