/*
 * Tests the PNG writer by writing images into a per-test scratch directory and reading them back
 * with the raw decoder and the chunk walker from RawPng.h. The writer takes rows bottom-up, so the
 * buffer's last row must become the image's top row. Other tests check the header and colour
 * chunks, that the RGBA path keeps alpha, and that encodePng gives the same bytes that writePng
 * puts on disk. The failure tests cover bad input, a missing folder, a libpng refusal and a write
 * cut short, and each checks the message and that no partial file is left behind.
 */
#include "platform/PngWriter.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "RawPng.h"
#include "testing/Image.h"
#include "testing/ScratchDirectory.h"

namespace {

bool fileExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

class PngWriterTest : public ::testing::Test {
 protected:
  // Every test writes under the scratch directory, so it has to exist before any test body runs.
  void SetUp() override { ASSERT_TRUE(scratch.ok()); }

  // Pixel (x, row-from-bottom) gets a colour that encodes its position.
  static std::vector<unsigned char> gradient(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
        // The channels wrap modulo 256 through the cast, so every pixel gets a colour from its
        // position; for x = 12, y = 8 the colour is (84, 88, 60).
        p[0] = static_cast<unsigned char>(x * 7);
        p[1] = static_cast<unsigned char>(y * 11);
        p[2] = static_cast<unsigned char>((x + y) * 3);
      }
    }
    return pixels;
  }

  testing_support::ScratchDirectory scratch{"pngwriter"};
  // Declared after scratch, so scratch is built first and the reference binds to a path that
  // already exists.
  const std::string& dir = scratch.path();
};

TEST_F(PngWriterTest, WritesRgbRowsTopToBottom) {
  const int width = 13, height = 9;
  auto pixels = gradient(width, height);
  std::string path = dir + "/out.png";
  // The buffer is passed with row 0 at the bottom, the order glReadPixels returns.
  ASSERT_TRUE(writePng(path.c_str(), pixels.data(), width, height).ok());

  testing_support::RgbImage image;
  RawPngInfo info;
  ASSERT_TRUE(readRawPng(path, image, info));
  ASSERT_EQ(image.width, width);
  ASSERT_EQ(image.height, height);
  for (int row = 0; row < height; ++row) {
    for (int x = 0; x < width; ++x) {
      // Image row 0 is the top, which is the buffer's last row.
      const unsigned char* expected = &pixels[(static_cast<size_t>(height - 1 - row) * width + x) * 3];
      const uint8_t* actual = image.at(x, row);
      ASSERT_EQ(actual[0], expected[0]) << x << "," << row;
      ASSERT_EQ(actual[1], expected[1]) << x << "," << row;
      ASSERT_EQ(actual[2], expected[2]) << x << "," << row;
    }
  }
}

TEST_F(PngWriterTest, HeaderIsEightBitRgbMarkedSrgbWithoutInterlaceOrText) {
  auto pixels = gradient(4, 3);
  std::string path = dir + "/hdr.png";
  ASSERT_TRUE(writePng(path.c_str(), pixels.data(), 4, 3).ok());

  testing_support::RgbImage image;
  RawPngInfo info;
  ASSERT_TRUE(readRawPng(path, image, info));
  EXPECT_EQ(info.bitDepth, 8);
  EXPECT_EQ(info.colorType, PNG_COLOR_TYPE_RGB);
  EXPECT_EQ(info.interlace, PNG_INTERLACE_NONE);

  // sRGB with perceptual intent, and the gAMA and cHRM that go with it, all
  // before the image data; no text chunks.
  std::vector<std::string> order;
  // Chunks come back in file order, so the index of each one in order tells its position relative
  // to IDAT.
  for (const PngChunk& chunk : readPngChunks(path)) {
    order.push_back(chunk.type);
    if (chunk.type == "sRGB") {
      EXPECT_EQ(chunk.data, std::vector<uint8_t>{0});
    }
    if (chunk.type == "gAMA") {
      ASSERT_EQ(chunk.data.size(), 4u);
      // number reads the four data bytes as a big-endian integer, which is how PNG stores this
      // value.
      EXPECT_EQ(chunk.number(0), 45455u);
    }
    if (chunk.type == "cHRM") {
      ASSERT_EQ(chunk.data.size(), 32u);
      const uint32_t expected[8] = {31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000};
      for (int k = 0; k < 8; ++k) EXPECT_EQ(chunk.number(4 * k), expected[k]) << k;
    }
  }
  const std::vector<std::string> colourChunks = {"gAMA", "cHRM", "sRGB"};
  for (const std::string& type : colourChunks) {
    auto at = std::find(order.begin(), order.end(), type);
    ASSERT_NE(at, order.end()) << type;
    // Each colour chunk must come before the first IDAT, and IDAT must also be found.
    EXPECT_LT(at - order.begin(), std::find(order.begin(), order.end(), "IDAT") - order.begin()) << type;
  }
  for (const char* text : {"tEXt", "zTXt", "iTXt"}) EXPECT_EQ(std::count(order.begin(), order.end(), text), 0);
  EXPECT_EQ(order.front(), "IHDR");
  EXPECT_EQ(order.back(), "IEND");
}

TEST_F(PngWriterTest, RgbaKeepsEveryChannelIncludingAlpha) {
  const int width = 5, height = 4;
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
  // Values wrap modulo 256 and change from byte to byte, so alpha is not all 255 and a dropped or
  // constant alpha would fail; for i = 3 the byte is 40.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 13 + 1);
  std::string path = dir + "/rgba.png";
  ASSERT_TRUE(writePngRgba(path.c_str(), pixels.data(), width, height).ok());

  testing_support::RgbImage image;
  RawPngInfo info;
  ASSERT_TRUE(readRawPng(path, image, info));
  EXPECT_EQ(info.colorType, PNG_COLOR_TYPE_RGB_ALPHA);
  EXPECT_EQ(info.bitDepth, 8);
  ASSERT_EQ(image.width, width);
  ASSERT_EQ(image.height, height);
  for (int row = 0; row < height; ++row) {
    for (int x = 0; x < width; ++x) {
      const unsigned char* expected = &pixels[(static_cast<size_t>(height - 1 - row) * width + x) * 4];
      for (int c = 0; c < 3; ++c) ASSERT_EQ(image.at(x, row)[c], expected[c]) << x << "," << row;
      // The RGB image keeps only three channels, so alpha is checked through info.alpha, indexed
      // with rows top to bottom.
      ASSERT_EQ(info.alpha[static_cast<size_t>(row) * width + x], expected[3]) << x << "," << row;
    }
  }
}

TEST_F(PngWriterTest, FailedWriteKeepsAnExistingFileAndLeavesNothingBeside) {
  std::string path = dir + "/kept.png";
  auto small = gradient(3, 3);
  ASSERT_TRUE(writePng(path.c_str(), small.data(), 3, 3).ok());
  struct stat before {};
  ASSERT_EQ(stat(path.c_str(), &before), 0);

  const int width = 1000001;  // refused by libpng while the header is set up
  std::vector<unsigned char> wide(static_cast<size_t>(width) * 3, 0);
  // The failed write aims at the same path, so the earlier 3x3 file must still read back
  // unchanged.
  EXPECT_FALSE(writePng(path.c_str(), wide.data(), width, 1).ok());

  testing_support::RgbImage image;
  RawPngInfo info;
  ASSERT_TRUE(readRawPng(path, image, info));
  EXPECT_EQ(image.width, 3);
  std::string listing;
  // ls -A also lists hidden names, so any file left beside kept.png, dotfiles included, would make
  // the listing differ.
  FILE* ls = popen(("ls -A " + dir).c_str(), "r");
  char line[256];
  while (ls && std::fgets(line, sizeof line, ls)) listing += line;
  if (ls) pclose(ls);
  EXPECT_EQ(listing, "kept.png\n");
}

TEST_F(PngWriterTest, NewFileGetsTheUsualPermissions) {
  auto pixels = gradient(2, 2);
  std::string path = dir + "/mode.png";
  // Fixing the mask at 022 makes the expected mode 0644 regardless of the mask the test runner
  // has.
  mode_t mask = umask(022);
  ASSERT_TRUE(writePng(path.c_str(), pixels.data(), 2, 2).ok());
  umask(mask);
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(PngWriterTest, RejectsMissingInputsWithoutCreatingAFile) {
  auto pixels = gradient(2, 2);
  std::string path = dir + "/none.png";
  struct Case {
    const unsigned char* data;
    int width, height;
  } cases[] = {{nullptr, 2, 2}, {pixels.data(), 0, 2}, {pixels.data(), 2, 0}, {pixels.data(), -1, 2}};
  for (const Case& c : cases) {
    const Status written = writePng(path.c_str(), c.data, c.width, c.height);
    // All four cases give the same message, so the check for missing input covers data and both
    // sizes together.
    EXPECT_EQ(written.message(), "no image to write");
    EXPECT_FALSE(fileExists(path));
  }
  // A null path is reported separately from a missing image.
  EXPECT_EQ(writePng(nullptr, pixels.data(), 2, 2).message(), "no file name");
}

// The system's reason comes back when the file cannot even be made.
TEST_F(PngWriterTest, UnwritableLocationFailsWithWhyAndLeavesNoFile) {
  auto pixels = gradient(2, 2);
  std::string path = dir + "/missing-folder/out.png";
  // The message is the system's error text for a missing folder, passed through as it is.
  EXPECT_EQ(writePng(path.c_str(), pixels.data(), 2, 2).message(), "No such file or directory");
  EXPECT_FALSE(fileExists(path));
}

TEST_F(PngWriterTest, LibpngErrorIsReportedAndThePartialFileRemoved) {
  // libpng refuses widths above its limit of 1,000,000 pixels while the
  // header is being set up, after the file has been created.
  const int width = 1000001;
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * 3, 0);
  std::string path = dir + "/wide.png";
  const Status written = writePng(path.c_str(), pixels.data(), width, 1);
  EXPECT_FALSE(fileExists(path));
  EXPECT_NE(written.message().find("width"), std::string::npos) << written.message();
}

// The image encoded in memory is the very file the writer writes, and a
// libpng refusal comes back as its reason.
TEST_F(PngWriterTest, EncodedBytesAreTheWrittenFile) {
  const int width = 13, height = 9;
  auto pixels = gradient(width, height);
  const std::string path = dir + "/same.png";
  ASSERT_TRUE(writePng(path.c_str(), pixels.data(), width, height).ok());
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::string written;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) written.append(buffer, n);
  std::fclose(file);
  // The last argument is the channel count: 3 here for RGB, and 4 in the refused call below for
  // RGBA.
  const Result<std::string> bytes = encodePng(pixels.data(), width, height, 3);
  ASSERT_TRUE(bytes.ok()) << bytes.message();
  EXPECT_EQ(*bytes, written);

  const int wide = 1000001;
  std::vector<unsigned char> row(static_cast<size_t>(wide) * 4, 0);
  const Result<std::string> refused = encodePng(row.data(), wide, 1, 4);
  // encodePng reports libpng's refusal through its result message instead of writing anything.
  EXPECT_NE(refused.message().find("width"), std::string::npos) << refused.message();
}

TEST_F(PngWriterTest, WriteErrorPartWayRemovesTheFile) {
  // A file size limit makes the writes fail part-way through the image.
  const int width = 300, height = 300;
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
  unsigned seed = 7;
  // The pixel bytes come from a seeded recurrence, so every run writes the same image.
  for (auto& p : pixels) p = static_cast<unsigned char>((seed = seed * 1103515245u + 12345u) >> 16);
  std::string path = dir + "/partial.png";

  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // With SIGXFSZ ignored, passing the size limit makes the write call fail with an error instead
  // of ending the test process.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  // Only the soft limit is lowered, to 20000 bytes, and the hard limit stays as it was, so
  // setrlimit can raise it again afterwards.
  limited.rlim_cur = 20000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const Status written = writePng(path.c_str(), pixels.data(), width, height);
  // The limit and the handler are put back before any check, so a failed expectation cannot leave
  // them in force.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_NE(written.message().find("File too large"), std::string::npos) << written.message();
  EXPECT_FALSE(fileExists(path));
}

TEST_F(PngWriterTest, FailedWriteToADeviceLeavesTheDeviceAlone) {
  // Writes to /dev/full fail with a no-space error, so the failure comes on an existing path that
  // the writer did not create.
  if (!fileExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  auto pixels = gradient(64, 64);
  EXPECT_NE(writePng("/dev/full", pixels.data(), 64, 64).message().find("No space left on device"), std::string::npos);
  // The device has to still exist: when a write fails, the writer must not remove a target it did
  // not create.
  EXPECT_TRUE(fileExists("/dev/full"));
}

}  // namespace
