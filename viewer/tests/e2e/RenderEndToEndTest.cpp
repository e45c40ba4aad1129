// tarvik3d --render run as a CI job runs it: no X server (DISPLAY unset), the
// bundled board, the written PNG files read back.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CommandRun.h"
#include "platform/RawPng.h"
#include "testing/Image.h"
#include "testing/ScratchDirectory.h"

namespace {

using e2e::CommandRun;
using e2e::runTarvik;
using testing_support::RgbImage;

std::string assetsDir() {
  const char* source = std::getenv("TARVIK_SOURCE_DIR");
  return std::string(source ? source : "..") + "/assets";
}

bool exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct Picture {
  RgbImage image;
  RawPngInfo info;
  bool read = false;
  int alpha(int x, int y) const { return info.alpha[static_cast<size_t>(y) * image.width + x]; }
};

Picture readPicture(const std::string& path) {
  Picture p;
  p.read = readRawPng(path, p.image, p.info);
  return p;
}

class RenderEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(scratch.ok()); }

  // Renders intro.xml into scratch/name with the options given.
  CommandRun render(const std::string& name, std::vector<std::string> options) {
    std::vector<std::string> args = {"--render", scratch.file(name)};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("intro.xml");
    return runTarvik(args, assetsDir());
  }

  testing_support::ScratchDirectory scratch{"tarvik-e2e-render"};
};

// The box of the pixels whose alpha is not 0: x0, y0, x1, y1 (inclusive).
std::vector<int> opaqueBox(const Picture& p) {
  std::vector<int> box = {p.image.width, p.image.height, -1, -1};
  for (int y = 0; y < p.image.height; ++y)
    for (int x = 0; x < p.image.width; ++x)
      if (p.alpha(x, y) != 0) {
        box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
        box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
      }
  return box;
}

TEST_F(RenderEndToEnd, TopAndBottomMatchTheirReferences) {
  for (const char* side : {"top", "bottom"}) {
    SCOPED_TRACE(side);
    const std::string name = std::string("intro-") + side + ".png";
    CommandRun run = render(name, {"--side", side, "--width", "480", "--height", "270"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Picture p = readPicture(scratch.file(name));
    ASSERT_TRUE(p.read);
    EXPECT_EQ(p.image.width, 480);
    EXPECT_EQ(p.image.height, 270);
    auto result = testing_support::matchReference(p.image, "viewer/tests/e2e/references/render-" + std::string(side) + ".png",
                                                  24, 0.01);
    EXPECT_TRUE(result.same) << result.message;
  }
}

TEST_F(RenderEndToEnd, TransparentBackgroundKeepsTheBoardOpaque) {
  CommandRun run = render("clear.png", {"--width", "320", "--height", "200"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  Picture p = readPicture(scratch.file("clear.png"));
  ASSERT_TRUE(p.read);
  EXPECT_EQ(p.info.colorType, PNG_COLOR_TYPE_RGB_ALPHA);
  const int w = p.image.width, h = p.image.height;
  for (int corner = 0; corner < 4; ++corner)
    EXPECT_EQ(p.alpha(corner & 1 ? w - 1 : 0, corner & 2 ? h - 1 : 0), 0) << "corner " << corner;
  EXPECT_EQ(p.alpha(w / 2, h / 2), 255) << "the board's middle";

  // Opaque and coloured backgrounds give RGB files with that colour around.
  struct Case {
    std::string background;
    uint8_t rgb[3];
  };
  const Case cases[] = {{"opaque", {204, 204, 204}}, {"#102030", {16, 32, 48}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.background);
    ASSERT_EQ(render("solid.png", {"--width", "320", "--height", "200", "--background", c.background}).exitCode, 0);
    Picture s = readPicture(scratch.file("solid.png"));
    ASSERT_TRUE(s.read);
    EXPECT_EQ(s.info.colorType, PNG_COLOR_TYPE_RGB);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(s.image.at(0, 0)[k], c.rgb[k]);
  }
}

// A translucent board shows the background through it: blending is set by
// the render itself, not left over from a window's overlay.
TEST_F(RenderEndToEnd, BoardAlphaBlendsTheBoardWithTheBackground) {
  const std::vector<std::string> common = {"--width", "320", "--height", "200", "--background", "#ff00ff"};
  std::vector<std::string> translucent = common;
  translucent.insert(translucent.end(), {"--board-alpha", "0.3"});
  ASSERT_EQ(render("solid.png", common).exitCode, 0);
  ASSERT_EQ(render("glass.png", translucent).exitCode, 0);
  Picture solid = readPicture(scratch.file("solid.png")), glass = readPicture(scratch.file("glass.png"));
  ASSERT_TRUE(solid.read && glass.read);
  // A bare spot of the board turns towards the magenta background.
  const uint8_t* before = solid.image.at(100, 150);
  const uint8_t* after = glass.image.at(100, 150);
  EXPECT_GT(after[0] + after[2] - 2 * after[1], before[0] + before[2] - 2 * before[1] + 60)
      << "rgb " << int(after[0]) << "," << int(after[1]) << "," << int(after[2]) << " was " << int(before[0]) << ","
      << int(before[1]) << "," << int(before[2]);
}

TEST_F(RenderEndToEnd, FitPutsTheOutlineWithinTheMargin) {
  struct Case {
    std::vector<std::string> options;
    int w, h, margin;
  };
  const std::vector<Case> cases = {
      {{"--side", "top"}, 400, 300, 30},
      {{"--side", "bottom", "--rotate", "0,0,30"}, 300, 400, 10},
      {{"--views", "iso", "--perspective"}, 400, 300, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options[1]);
    std::vector<std::string> options = {"--fit", "--margin", std::to_string(c.margin), "--hide", "models",
                                        "--width", std::to_string(c.w), "--height", std::to_string(c.h)};
    options.insert(options.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(render("fit.png", options).exitCode, 0);
    const bool views = c.options[0] == "--views";
    Picture p = readPicture(scratch.file(views ? "fit-iso.png" : "fit.png"));
    ASSERT_TRUE(p.read);
    std::vector<int> box = opaqueBox(p);
    EXPECT_GE(box[0], c.margin - 1);
    EXPECT_GE(box[1], c.margin - 1);
    EXPECT_LE(box[2], c.w - c.margin);
    EXPECT_LE(box[3], c.h - c.margin);
    const int gap = std::min({box[0] - c.margin, box[1] - c.margin, c.w - c.margin - 1 - box[2],
                              c.h - c.margin - 1 - box[3]});
    EXPECT_LE(gap, 2) << "the outline fills the free part on one axis";
  }
}

TEST_F(RenderEndToEnd, TurntableFramesTurnTheBoard) {
  CommandRun run = render("spin.png", {"--turntable", "4", "--width", "300", "--height", "300", "--hide", "labels"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(contains(run.err, "frame")) << "no progress line when standard error is no terminal";
  ASSERT_EQ(render("still.png", {"--width", "300", "--height", "300", "--hide", "labels"}).exitCode, 0);
  Picture still = readPicture(scratch.file("still.png"));
  Picture first = readPicture(scratch.file("spin-000.png"));
  Picture half = readPicture(scratch.file("spin-002.png"));
  ASSERT_TRUE(still.read && first.read && half.read);
  EXPECT_TRUE(exists(scratch.file("spin-001.png")) && exists(scratch.file("spin-003.png")));
  EXPECT_FALSE(exists(scratch.file("spin-004.png")) || exists(scratch.file("spin.png")));
  EXPECT_TRUE(testing_support::compareImages(first.image, still.image, 0, 0).same);
  // Half a turn about the board's normal, seen from the top with the light
  // along the view, is the picture turned upside down.
  RgbImage turned = half.image;
  const size_t n = turned.pixels.size() / 3;
  for (size_t i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) turned.pixels[i * 3 + k] = half.image.pixels[(n - 1 - i) * 3 + k];
  auto result = testing_support::compareImages(turned, first.image, 40, 0.03);
  EXPECT_TRUE(result.same) << result.message;
}

// On a terminal the turntable reports each frame on one line, rewritten in
// place (script(1) gives the run a terminal).
TEST_F(RenderEndToEnd, TurntableShowsProgressOnATerminal) {
  const std::string log = scratch.file("terminal.log");
  // As for every program the tests start: no leak check of the program
  // itself, whose GL driver is unloaded at exit (see CommandRun).
  const std::string command = "cd '" + assetsDir() +
                              "' && ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" env -u DISPLAY "
                              "script -qec \"" + TARVIK3D_PATH +
                              " --render '" + scratch.file("t.png") +
                              "' --turntable 3 --width 64 --height 64 intro.xml\" /dev/null > '" + log + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(contains(text, "\rtarvik3d: frame 1/3")) << text;
  EXPECT_TRUE(contains(text, "\rtarvik3d: frame 3/3")) << text;
  EXPECT_TRUE(exists(scratch.file("t-002.png")));
}

TEST_F(RenderEndToEnd, ViewsWriteOneFileEach) {
  CommandRun run = render("v.png", {"--views", "top,iso,left", "--width", "200", "--height", "150"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  Picture top = readPicture(scratch.file("v-top.png")), iso = readPicture(scratch.file("v-iso.png")),
          left = readPicture(scratch.file("v-left.png"));
  ASSERT_TRUE(top.read && iso.read && left.read);
  EXPECT_FALSE(exists(scratch.file("v.png")));
  EXPECT_FALSE(testing_support::compareImages(top.image, iso.image, 24, 0.05).same);
  // The left edge view shows the board edge on: a thin band, not the face.
  std::vector<int> face = opaqueBox(top), edge = opaqueBox(left);
  EXPECT_LT(edge[3] - edge[1], (face[3] - face[1]) / 2);
}

// A run whose last picture cannot be written leaves none of its pictures,
// and files of those names keep what they held.
TEST_F(RenderEndToEnd, ViewsAreWrittenAllOrNone) {
  ASSERT_TRUE(testing_support::writeFile(scratch.file("w-top.png"), "earlier"));
  ASSERT_EQ(mkdir(scratch.file("w-left.png").c_str(), 0700), 0);
  CommandRun run = render("w.png", {"--views", "top,iso,left", "--width", "200", "--height", "150"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(contains(run.err, "w-left.png")) << run.err;
  EXPECT_FALSE(exists(scratch.file("w-iso.png")));
  std::ifstream earlier(scratch.file("w-top.png"));
  const std::string text((std::istreambuf_iterator<char>(earlier)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "earlier");
  // Nothing staged is left beside the targets.
  DIR* folder = opendir(scratch.path().c_str());
  ASSERT_NE(folder, nullptr);
  std::vector<std::string> names;
  while (const dirent* entry = readdir(folder)) names.emplace_back(entry->d_name);
  closedir(folder);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "w-left.png", "w-top.png"}));
}

TEST_F(RenderEndToEnd, HighQualitySmoothsTheEdges) {
  // Pixels of the board's edge: partly covered, next to the bare background
  // (translucent parts inside the board do not count).
  auto partlyCovered = [](const Picture& p) {
    int count = 0;
    for (int y = 1; y + 1 < p.image.height; ++y)
      for (int x = 1; x + 1 < p.image.width; ++x) {
        const int a = p.alpha(x, y);
        if (a == 0 || a == 255) continue;
        if (p.alpha(x - 1, y) == 0 || p.alpha(x + 1, y) == 0 || p.alpha(x, y - 1) == 0 || p.alpha(x, y + 1) == 0)
          ++count;
      }
    return count;
  };
  ASSERT_EQ(render("basic.png", {"--width", "320", "--height", "200", "--rotate", "0,0,10"}).exitCode, 0);
  ASSERT_EQ(render("high.png", {"--width", "320", "--height", "200", "--rotate", "0,0,10", "--quality", "high"})
                .exitCode,
            0);
  Picture basic = readPicture(scratch.file("basic.png")), high = readPicture(scratch.file("high.png"));
  ASSERT_TRUE(basic.read && high.read);
  EXPECT_EQ(partlyCovered(basic), 0);
  EXPECT_GT(partlyCovered(high), 100) << "the turned outline's edge pixels";
  EXPECT_EQ(high.image.width, 320);
}

TEST_F(RenderEndToEnd, HighlightLightsThePartAndUnknownNamesAreRefused) {
  ASSERT_EQ(render("plain.png", {"--width", "320", "--height", "200"}).exitCode, 0);
  ASSERT_EQ(render("lit.png", {"--width", "320", "--height", "200", "--highlight", "U1"}).exitCode, 0);
  Picture plain = readPicture(scratch.file("plain.png")), lit = readPicture(scratch.file("lit.png"));
  ASSERT_TRUE(plain.read && lit.read);
  auto result = testing_support::compareImages(lit.image, plain.image, 24, 0);
  EXPECT_GT(result.badFraction, 0.0) << "U1 is lit";
  EXPECT_LT(result.badFraction, 0.2) << "only U1 is lit";

  CommandRun run = render("none.png", {"--highlight", "NOPE"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(contains(run.err, "NOPE")) << run.err;
  EXPECT_TRUE(contains(run.err, "Usage: tarvik3d")) << run.err;
  EXPECT_FALSE(exists(scratch.file("none.png")));
}

TEST_F(RenderEndToEnd, FailuresGiveTheirExitCodesAndLeaveNoFile) {
  struct Case {
    std::vector<std::string> args;
    std::string file;
    int code;
    std::string says;
  };
  const std::string nowhere = scratch.file("none/out.png");
  const std::vector<Case> cases = {
      {{"--render", nowhere, "intro.xml"}, nowhere, 1, "cannot write " + nowhere},
      {{"--render", scratch.file("a.png"), "missing.xml"}, scratch.file("a.png"), 1, "Error reading file missing.xml"},
      {{"--render", scratch.file("b.png"), "--strict", "intro.xml"}, scratch.file("b.png"), 3, "B3F-31XX.xgl"},
      {{"--render", scratch.file("c.png"), "--margin", "5", "intro.xml"}, scratch.file("c.png"), 2, "--fit"},
      {{"--render", scratch.file("d.png"), "--fit", "--zoom", "2", "intro.xml"}, scratch.file("d.png"), 2, "excludes"},
      {{"--render", scratch.file("e.png"), "--turntable", "0", "intro.xml"}, scratch.file("e.png"), 2, "--turntable"},
      {{"--render", scratch.file("f.png"), "--background", "#12345", "intro.xml"}, scratch.file("f.png"), 2,
       "--background"},
      {{"--render", scratch.file("g.png"), "--hide", "pads", "intro.xml"}, scratch.file("g.png"), 2, "pads"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    CommandRun run = runTarvik(c.args, assetsDir());
    EXPECT_EQ(run.exitCode, c.code) << run.err;
    EXPECT_TRUE(contains(run.err, c.says)) << run.err;
    if (c.code == 2) {
      EXPECT_TRUE(contains(run.err, "Usage: tarvik3d")) << run.err;
    }
    EXPECT_FALSE(exists(c.file));
  }
}

}  // namespace
