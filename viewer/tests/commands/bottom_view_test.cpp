// The bottom view shows the board turned over about its vertical axis, as
// KiCad's bottom view does: a back-side pad at the right of the board (seen
// from the top, as KiCad's editor draws it) is seen at the left, at the same
// height. A front pad places the top view the same way.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "commands/RenderCommand.h"
#include "testing/Image.h"
#include "testing/ScratchDirectory.h"

namespace {

// A 40 x 20 mm board; KiCad's y runs down. A front pad near the top left
// corner, a back pad near the bottom right one.
const char* const kBoard = R"((kicad_pcb (version 20221018) (generator pcbnew)
  (layers (0 "F.Cu" signal) (31 "B.Cu" signal) (44 "Edge.Cuts" user))
  (gr_rect (start 0 0) (end 40 20) (layer "Edge.Cuts") (width 0.1))
  (footprint "F" (layer "F.Cu") (at 6 5) (property "Reference" "F1")
    (pad "1" smd rect (at 0 0) (size 4 4) (layers "F.Cu" "F.Mask")))
  (footprint "B" (layer "B.Cu") (at 34 15) (property "Reference" "B1")
    (pad "1" smd rect (at 0 0) (size 4 4) (layers "B.Cu" "B.Mask"))))
)";

// The centre of the copper-coloured pixels of the bare pads (red well above
// blue, unlike the green mask and the white background), in fractions of the
// picture from its left and its top; false when there are none.
bool copperCentre(const testing_support::RgbImage& image, double& x, double& y) {
  double sumX = 0, sumY = 0;
  long count = 0;
  for (int row = 0; row < image.height; ++row)
    for (int column = 0; column < image.width; ++column) {
      const uint8_t* p = image.at(column, row);
      if (p[0] > 120 && p[2] + 40 < p[0]) {
        sumX += column + 0.5;
        sumY += row + 0.5;
        ++count;
      }
    }
  if (count == 0) return false;
  x = sumX / count / image.width;
  y = sumY / count / image.height;
  return true;
}

// The same board with an "L" in silkscreen on each side: the front one at
// the left, the back one (mirrored in the file) at the right.
const char* const kLetters = R"((kicad_pcb (version 20221018) (generator pcbnew)
  (layers (0 "F.Cu" signal) (31 "B.Cu" signal) (36 "B.SilkS" user) (37 "F.SilkS" user) (44 "Edge.Cuts" user))
  (gr_rect (start 0 0) (end 40 20) (layer "Edge.Cuts") (width 0.1))
  (gr_text "L" (at 10 10) (layer "F.SilkS") (effects (font (size 10 10) (thickness 1.5))))
  (gr_text "L" (at 30 10) (layer "B.SilkS") (effects (font (size 10 10) (thickness 1.5)) (justify mirror))))
)";

// Where the white silkscreen pixels lie within the box of the white ones, in
// fractions of that box from its left and its top, and where the box's
// centre lies in the picture; false when there are none.
bool letterShape(const testing_support::RgbImage& image, double& x, double& y, double& at) {
  double sumX = 0, sumY = 0;
  long count = 0;
  int lo[2] = {image.width, image.height}, hi[2] = {-1, -1};
  // Only within the board (the dark mask's box): the background is white too.
  int boardLo = image.width, boardHi = -1;
  for (int row = 0; row < image.height; ++row)
    for (int column = 0; column < image.width; ++column) {
      const uint8_t* p = image.at(column, row);
      if (p[1] < 100 && p[1] > p[0] + 4) boardLo = std::min(boardLo, column), boardHi = std::max(boardHi, column);
    }
  for (int row = 0; row < image.height; ++row)
    for (int column = boardLo; column <= boardHi; ++column) {
      const uint8_t* p = image.at(column, row);
      if (p[0] > 180 && p[1] > 180 && p[2] > 180) {
        sumX += column, sumY += row, ++count;
        lo[0] = std::min(lo[0], column), hi[0] = std::max(hi[0], column);
        lo[1] = std::min(lo[1], row), hi[1] = std::max(hi[1], row);
      }
    }
  if (count == 0 || hi[0] <= lo[0] || hi[1] <= lo[1]) return false;
  x = (sumX / count - lo[0]) / (hi[0] - lo[0]);
  y = (sumY / count - lo[1]) / (hi[1] - lo[1]);
  at = 0.5 * (lo[0] + hi[0]) / image.width;
  return true;
}

// Renders the board text into view-top.png and view-bottom.png in scratch.
void renderTopAndBottom(testing_support::ScratchDirectory& scratch, const char* text, int width, int height) {
  ASSERT_TRUE(scratch.ok());
  const std::string board = scratch.file("board.kicad_pcb");
  ASSERT_TRUE(testing_support::writeFile(board, text));
  CommandLineOptions options;
  options.command = Command::Render;
  options.board = board;
  options.output = scratch.file("view.png");
  options.systemModels = false;
  options.render.width = width;
  options.render.height = height;
  options.render.views = {ViewSide::Top, ViewSide::Bottom};
  std::ostringstream err;
  const Status rendered = runRender(options, err, nullptr);
  ASSERT_TRUE(rendered.ok()) << rendered.message();
}

TEST(BottomView, IsTheBoardTurnedOverAboutItsVerticalAxis) {
  testing_support::ScratchDirectory scratch("tarvik-bottom-view");
  ASSERT_NO_FATAL_FAILURE(renderTopAndBottom(scratch, kBoard, 200, 100));

  struct Case {
    const char* file;
    bool left, upper;  // where the visible pad lies
  } const cases[] = {
      {"view-top.png", true, true},      // the front pad at (6, 5) mm
      {"view-bottom.png", true, false},  // the back pad at (34, 15) mm, seen from below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testing_support::RgbImage image;
    ASSERT_TRUE(testing_support::readPng(scratch.file(c.file), image));
    double x = 0, y = 0;
    ASSERT_TRUE(copperCentre(image, x, y));
    EXPECT_EQ(x < 0.5, c.left) << x;
    EXPECT_EQ(y < 0.5, c.upper) << y;
  }
}

TEST(BottomView, BackTextsReadNormally) {
  testing_support::ScratchDirectory scratch("tarvik-bottom-text");
  ASSERT_NO_FATAL_FAILURE(renderTopAndBottom(scratch, kLetters, 400, 200));
  // Each view shows one "L", at the left of the board; an "L" that reads
  // normally has most of its ink left of and below its box's centre (a
  // mirrored one right of it, one upside down above it).
  for (const char* file : {"view-top.png", "view-bottom.png"}) {
    SCOPED_TRACE(file);
    testing_support::RgbImage image;
    ASSERT_TRUE(testing_support::readPng(scratch.file(file), image));
    double x = 0, y = 0, at = 0;
    ASSERT_TRUE(letterShape(image, x, y, at));
    EXPECT_LT(at, 0.5) << "the letter of the side seen lies at the left";
    EXPECT_LT(x, 0.5) << "mirrored";
    EXPECT_GT(y, 0.5) << "upside down";
  }
}

}  // namespace
