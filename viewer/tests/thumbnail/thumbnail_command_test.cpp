// The file manager's preview: a KiCad board read without its model files, a
// square PNG with a transparent background around the board, and a failed run
// that leaves neither a new file nor a half-written one.
#include <gtest/gtest.h>
#include <png.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "board/BoardExtras.h"
#include "board/BoardReader.h"
#include "board/CXMLBoard.h"
#include "board/CXMLWorld.h"
#include "commands/CommandBoard.h"
#include "testing/ScratchDirectory.h"
#include "thumbnail/PreviewBoard.h"
#include "thumbnail/ThumbnailCommand.h"

namespace {

using testing_support::ScratchDirectory;
using testing_support::writeFile;

// A 30 x 20 mm board with one part whose model file lies beside the board.
const char* const kBoard = R"((kicad_pcb (version 20221018)
  (layers (0 "F.Cu" signal) (31 "B.Cu" signal) (44 "Edge.Cuts" user))
  (gr_rect (start 0 0) (end 30 20) (layer "Edge.Cuts") (width 0.1))
  (footprint "Lib:Part" (layer "F.Cu") (at 15 10)
    (property "Reference" "U1") (property "Value" "chip")
    (fp_rect (start -4 -3) (end 4 3) (layer "F.Fab") (width 0.1))
    (pad "1" smd rect (at -3 0) (size 1 1) (layers "F.Cu"))
    (model "${KIPRJMOD}/part.wrl")))
)";

const char* const kModel =
    "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [0 0 0, 1 0 0, 0 1 0] } "
    "coordIndex [0 1 2 -1] } }\n";

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;  // 4 bytes a pixel, rows top to bottom
  unsigned char alpha(int x, int y) const { return pixels[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

bool readRgba(const std::string& path, RgbaImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  png.format = PNG_FORMAT_RGBA;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  return png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) != 0;
}

std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') names.push_back(entry->d_name);
    closedir(dir);
  }
  return names;
}

class ThumbnailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch.ok());
    board = scratch.file("b.kicad_pcb");
    ASSERT_TRUE(writeFile(board, kBoard));
    ASSERT_TRUE(writeFile(scratch.file("part.wrl"), kModel));
  }
  int thumbnail(const std::string& in, const std::string& out, int size) {
    CommandLineOptions options;
    options.command = Command::Thumbnail;
    options.board = in;
    options.output = out;
    options.thumbnailSize = size;
    std::ostringstream err;
    const Status status = runThumbnail(options, err);
    errors = err.str() + status.message();
    return status.exitCode();
  }
  ScratchDirectory scratch;
  std::string board;
  std::string errors;
};

// The model the board names is found by the commands but not read for a
// preview; the part stays, drawn as the body its footprint gives.
TEST_F(ThumbnailTest, PreviewReadsNoModelFiles) {
  BoardReader full, preview;
  kicad::ModelFolders folders;
  folders.System = false;  // the model lies beside the board
  ASSERT_TRUE(readCommandBoard(board, full, folders).ok());
  ASSERT_TRUE(readPreviewBoard(board, preview, folders).ok());
  const CXMLBoard& withModels = *full.Root->Board;
  const CXMLBoard& withoutModels = *preview.Root->Board;
  ASSERT_EQ(withModels.Extras->Models.size(), 1u);
  EXPECT_EQ(withModels.Extras->Models[0].size(), 1u);
  EXPECT_TRUE(withoutModels.Extras->Models.empty() || withoutModels.Extras->Models[0].empty());
  EXPECT_TRUE(withoutModels.Extras->MissingModels.empty());
  EXPECT_EQ(withoutModels.Elements.count(), 1u);
}

TEST_F(ThumbnailTest, SquareTransparentAroundTheBoard) {
  // File managers choose the output's name; it need not end in .png.
  const std::string out = scratch.file("preview-out");
  for (int size : {64, 256}) {
    SCOPED_TRACE(size);
    ASSERT_EQ(thumbnail(board, out, size), 0) << errors;
    RgbaImage image;
    ASSERT_TRUE(readRgba(out, image));
    EXPECT_EQ(image.width, size);
    EXPECT_EQ(image.height, size);
    EXPECT_EQ(image.alpha(0, 0), 0);
    EXPECT_EQ(image.alpha(size - 1, size - 1), 0);
    EXPECT_EQ(image.alpha(size / 2, size / 2), 255);
    // Fitted: the board reaches within a few pixels of both sides.
    int left = size, right = -1;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (image.alpha(x, y) != 0) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    EXPECT_LE(left, size / 16);
    EXPECT_GE(right, size - 1 - size / 16);
  }
  EXPECT_EQ(filesIn(scratch.path()).size(), 3u) << "only the board, its model and the preview";
}

TEST_F(ThumbnailTest, FailureLeavesNoFileAndKeepsAnOldOne) {
  const std::string broken = scratch.file("broken.kicad_pcb");
  ASSERT_TRUE(writeFile(broken, "(kicad_pcb (version 20221018)\n(footprint \"L:F\" (at 1 nan)))"));
  EXPECT_EQ(thumbnail(broken, scratch.file("new.png"), 128), 1);
  EXPECT_NE(errors.find("Error reading file " + broken + ": line 2"), std::string::npos) << errors;
  EXPECT_EQ(thumbnail(scratch.file("missing.kicad_pcb"), scratch.file("new.png"), 128), 1);
  EXPECT_NE(errors.find("cannot open the file"), std::string::npos) << errors;
  // A FIFO named as a board is refused at once, not waited on for a writer.
  const std::string pipe = scratch.file("pipe.kicad_pcb");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  auto run = std::async(std::launch::async, [&] { return thumbnail(pipe, scratch.file("new.png"), 128); });
  if (run.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "the preview waits for a writer";
    std::ofstream(pipe) << "";  // lets the read end
  }
  EXPECT_EQ(run.get(), 1);
  EXPECT_NE(errors.find("not a regular file"), std::string::npos) << errors;
  ASSERT_EQ(unlink(pipe.c_str()), 0);

  const std::string old = scratch.file("old.png");
  ASSERT_TRUE(writeFile(old, "previous"));
  EXPECT_EQ(thumbnail(broken, old, 128), 1);
  // An output folder that does not exist: nothing can be written.
  EXPECT_EQ(thumbnail(board, scratch.file("no/such/folder.png"), 128), 1);
  EXPECT_NE(errors.find("cannot write"), std::string::npos) << errors;

  std::vector<std::string> files = filesIn(scratch.path());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"b.kicad_pcb", "broken.kicad_pcb", "old.png", "part.wrl"}));
  std::ifstream kept(old);
  std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "previous");
}

}  // namespace
