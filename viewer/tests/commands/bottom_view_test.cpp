// The bottom view shows the board turned over about its vertical axis, as
// KiCad's bottom view does: a back-side pad at the right of the board (seen
// from the top, as KiCad's editor draws it) is seen at the left, at the same
// height. A front pad places the top view the same way.

#include <gtest/gtest.h>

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

TEST(BottomView, IsTheBoardTurnedOverAboutItsVerticalAxis) {
  testing_support::ScratchDirectory scratch("tarvik-bottom-view");
  ASSERT_TRUE(scratch.ok());
  const std::string board = scratch.file("pads.kicad_pcb");
  ASSERT_TRUE(testing_support::writeFile(board, kBoard));
  CommandLineOptions options;
  options.command = Command::Render;
  options.board = board;
  options.output = scratch.file("view.png");
  options.systemModels = false;
  options.render.width = 200;
  options.render.height = 100;
  options.render.views = {ViewSide::Top, ViewSide::Bottom};
  std::ostringstream err;
  const Status rendered = runRender(options, err, nullptr);
  ASSERT_TRUE(rendered.ok()) << rendered.message();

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

}  // namespace
