#include "testing/Image.h"

#include <GL/gl.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace testing_support {

RgbImage grabFramebuffer(int x, int y, int width, int height) {
  RgbImage img;
  img.width = width;
  img.height = height;
  img.pixels.resize(static_cast<size_t>(width) * height * 3);
  std::vector<uint8_t> raw(img.pixels.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
  const size_t row = static_cast<size_t>(width) * 3;
  for (int r = 0; r < height; ++r)
    std::copy(raw.begin() + (height - 1 - r) * row, raw.begin() + (height - r) * row, img.pixels.begin() + r * row);
  return img;
}

bool readPng(const std::string& path, RgbImage& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  const bool ok = png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

bool writePngFile(const std::string& path, const RgbImage& img) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(img.width);
  image.height = static_cast<png_uint_32>(img.height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, img.pixels.data(), 0, nullptr) != 0;
}

CompareResult compareImages(const RgbImage& actual, const RgbImage& expected, int tolerance, double maxBadFraction) {
  CompareResult r;
  if (actual.width != expected.width || actual.height != expected.height) {
    std::ostringstream s;
    s << "size " << actual.width << "x" << actual.height << " differs from reference " << expected.width << "x"
      << expected.height;
    r.message = s.str();
    r.badFraction = 1;
    return r;
  }
  size_t bad = 0;
  const size_t count = static_cast<size_t>(actual.width) * actual.height;
  for (size_t i = 0; i < count; ++i) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int d = std::abs(int(actual.pixels[i * 3 + c]) - int(expected.pixels[i * 3 + c]));
      if (d > worst) worst = d;
    }
    if (worst > r.maxDifference) r.maxDifference = worst;
    if (worst > tolerance) ++bad;
  }
  r.badFraction = count ? double(bad) / double(count) : 0;
  r.same = r.badFraction <= maxBadFraction;
  std::ostringstream s;
  s << bad << " of " << count << " pixels differ by more than " << tolerance << " (fraction " << r.badFraction
    << ", allowed " << maxBadFraction << "), largest difference " << r.maxDifference;
  r.message = s.str();
  return r;
}

std::string sourcePath(const std::string& relative) {
  if (!relative.empty() && relative[0] == '/') return relative;
  const char* root = std::getenv("TARVIK_SOURCE_DIR");
  return std::string(root ? root : TARVIK_DEFAULT_SOURCE_DIR) + "/" + relative;
}

CompareResult matchReference(const RgbImage& image, const std::string& referencePath, int tolerance,
                             double maxBadFraction) {
  const std::string ref = sourcePath(referencePath);
  const char* update = std::getenv("TARVIK_UPDATE_REFERENCES");
  if (update && std::string(update) == "1") {
    CompareResult r;
    r.same = writePngFile(ref, image);
    r.message = r.same ? "reference written: " + ref : "cannot write reference " + ref;
    return r;
  }
  RgbImage expected;
  if (!readPng(ref, expected)) {
    CompareResult r;
    r.message = "cannot read reference " + ref + " (run with TARVIK_UPDATE_REFERENCES=1 to create it)";
    return r;
  }
  CompareResult r = compareImages(image, expected, tolerance, maxBadFraction);
  if (!r.same) {
    const char* bin = std::getenv("TARVIK_BINARY_DIR");
    std::string name = ref.substr(ref.find_last_of('/') + 1);
    std::string out = std::string(bin ? bin : ".") + "/" + name + ".actual.png";
    writePngFile(out, image);
    r.message += "; actual image written to " + out;
  }
  return r;
}

}  // namespace testing_support
