// Pixel work and file names of headless renders.

#include <gtest/gtest.h>

#include "commands/RenderImages.h"

namespace {

TEST(RenderImages, DownsamplingAveragesBlocksWeightedByAlpha) {
  // A 4 x 2 image filtered by 2: the left block is half opaque red, half
  // transparent black; the right block is four greys.
  const std::vector<unsigned char> image = {
      255, 0, 0, 255, 0, 0, 0, 0, 10, 10, 10, 255, 30, 30, 30, 255,  //
      255, 0, 0, 255, 0, 0, 0, 0, 20, 20, 20, 255, 40, 40, 40, 255,
  };
  const std::vector<unsigned char> out = downsampleRgba(image, 4, 2, 2);
  const std::vector<unsigned char> expected = {255, 0, 0, 128, 25, 25, 25, 255};
  EXPECT_EQ(out, expected);
  // Fully transparent blocks stay fully transparent; factor 1 changes nothing.
  EXPECT_EQ(downsampleRgba(std::vector<unsigned char>(16, 0), 2, 2, 2), std::vector<unsigned char>(4, 0));
  EXPECT_EQ(downsampleRgba(image, 4, 2, 1), image);
}

TEST(RenderImages, OpaqueImagesLoseTheirAlpha) {
  EXPECT_EQ(dropAlpha({1, 2, 3, 4, 5, 6, 7, 8}), (std::vector<unsigned char>{1, 2, 3, 5, 6, 7}));
}

TEST(RenderImages, FileNamesOfViewsAndFrames) {
  struct Case {
    std::string got, expected;
  };
  const Case cases[] = {
      {suffixedFileName("out.png", "top"), "out-top.png"},
      {suffixedFileName("dir.v2/Board.PNG", "iso"), "dir.v2/Board-iso.PNG"},
      {frameFileName("spin.png", 0, 36), "spin-000.png"},
      {frameFileName("spin.png", 35, 36), "spin-035.png"},
      {frameFileName("spin.png", 7, 1000), "spin-007.png"},
      {frameFileName("spin.png", 7, 1001), "spin-0007.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

}  // namespace
