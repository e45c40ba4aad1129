// tarvik3d --render of every KiCad demo board (the kicad-demos package): a
// small headless top view fitted to the outline, compared with its stored
// reference picture. The machine's KiCad model libraries play no part.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "CommandRun.h"
#include "platform/RawPng.h"
#include "testing/Image.h"
#include "testing/KicadDemos.h"
#include "testing/ScratchDirectory.h"

namespace {

// The reference's name: the board's file name without ".kicad_pcb", any
// character other than a letter, digit, '-' or '_' as '-'.
std::string referenceName(const std::string& board) {
  std::string name = board.substr(board.rfind('/') + 1);
  name.resize(name.size() - 10);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '-';
  return name;
}

TEST(KicadDemoRender, TopViewsMatchTheirReferences) {
  const std::vector<std::string> boards = testing_support::kicadDemoBoards();
  ASSERT_GE(boards.size(), 10u) << "the kicad-demos package is missing (scripts/deps installs it)";
  testing_support::ScratchDirectory scratch{"tarvik-e2e-kicad"};
  ASSERT_TRUE(scratch.ok());
  for (const std::string& board : boards) {
    SCOPED_TRACE(board);
    const std::string name = referenceName(board);
    const std::string out = scratch.file(name + ".png");
    const e2e::CommandRun run = e2e::runTarvik(
        {"--render", out, "--fit", "--width", "400", "--height", "300", "--background", "opaque", "--no-system-models",
         board}, ".");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    testing_support::RgbImage image;
    RawPngInfo info;
    ASSERT_TRUE(readRawPng(out, image, info));
    const auto result = testing_support::matchReference(image, "viewer/tests/e2e/references/kicad/" + name + ".png");
    EXPECT_TRUE(result.same) << result.message;
  }
}

}  // namespace
