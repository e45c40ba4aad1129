// The outline of a board's model as the drawing centres and frames it: every
// Edge.Cuts stroke of the board and its parts, curves in their drawn pieces,
// on the file grid with y upwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardOutline.h"
#include "drawing/BoardBody.h"
#include "pcb/Board.h"

namespace {

pcb::Shape shape(pcb::Shape::Kind kind, pcb::Point start, pcb::Point end, int layer = pcb::EdgeCuts) {
  pcb::Shape s;
  s.Type = kind;
  s.Layer = layer;
  s.Start = start;
  s.End = end;
  return s;
}

pcb::Shape arc(pcb::Point start, pcb::Point mid, pcb::Point end) {
  pcb::Shape s = shape(pcb::Shape::Arc, start, end);
  s.Mid = mid;
  return s;
}

pcb::Part part(pcb::Point at, double angle, std::vector<pcb::Shape> shapes, std::vector<pcb::Pad> pads = {}) {
  pcb::Part p;
  p.At = at;
  p.Angle = angle;
  p.Shapes = std::move(shapes);
  p.Pads = std::move(pads);
  return p;
}

pcb::Pad hole(pcb::Point at, double drill) {
  pcb::Pad pad;
  pad.Type = pcb::Pad::NonPlated;
  pad.At = at;
  pad.Drill = {drill, drill};
  return pad;
}

struct OutlineCase {
  const char* what;
  std::vector<pcb::Shape> shapes;
  std::vector<pcb::Part> parts;
  bool known;
  double minX, minY, maxX, maxY;  // millimetres, y upwards
};

TEST(BoardOutline, BoxHoldsEveryEdgeCutsStrokeAsDrawn) {
  pcb::Shape brokenCurve = shape(pcb::Shape::Curve, {0, 0}, {0, 0});
  brokenCurve.Points = {{0, 0}, {5, 5}};  // a curve needs four points
  const OutlineCase cases[] = {
      {"a rectangle away from the origin",
       {shape(pcb::Shape::Rect, {100, 50}, {160, 90})}, {}, true, 100, -90, 160, -50},
      {"an arc bulges past its ends",
       {shape(pcb::Shape::Line, {0, 0}, {20, 0}), arc({20, 0}, {10, 10}, {0, 0})}, {}, true, 0, -10, 20, 0},
      {"a circle spans its radius",
       {shape(pcb::Shape::Circle, {30, 40}, {35, 40})}, {}, true, 25, -45, 35, -35},
      {"a part's stroke is turned and moved with the part",
       {shape(pcb::Shape::Line, {0, 0}, {1, 0})}, {part({50, 50}, 90, {shape(pcb::Shape::Line, {0, 0}, {10, 0})})},
       true, 0, -50, 50, 0},
      {"other layers are no outline",
       {shape(pcb::Shape::Line, {0, 0}, {10, 10}), shape(pcb::Shape::Line, {-50, -50}, {90, 90}, pcb::FrontSilk)},
       {}, true, 0, -10, 10, 0},
      {"a hole alone makes no outline", {}, {part({10, 10}, 0, {}, {hole({0, 0}, 1)})}, false, 0, 0, 0, 0},
      {"a curve without its four points is left out",
       {brokenCurve, shape(pcb::Shape::Line, {1, 2}, {3, 4})}, {}, true, 1, -4, 3, -2},
      {"no outline", {}, {}, false, 0, 0, 0, 0},
  };
  for (const OutlineCase& c : cases) {
    SCOPED_TRACE(c.what);
    pcb::Board board;
    board.Shapes = c.shapes;
    board.Parts = c.parts;
    const OutlineBox box = boardOutlineBox(board);
    ASSERT_EQ(box.known, c.known);
    if (!c.known) continue;
    EXPECT_EQ(box.minX, static_cast<long long>(c.minX * 10000));
    EXPECT_EQ(box.minY, static_cast<long long>(c.minY * 10000));
    EXPECT_EQ(box.maxX, static_cast<long long>(c.maxX * 10000));
    EXPECT_EQ(box.maxY, static_cast<long long>(c.maxY * 10000));
  }
}

// A board from another tool whose outline lies far from the origin (KiCad
// draws boards about 100 mm from its page's corner) is centred on the middle
// of its outline, arcs and holes included as drawn.
TEST(BoardOutline, BoardAwayFromTheOriginIsCentredOnItsOutline) {
  pcb::Board board;
  board.Shapes = {shape(pcb::Shape::Line, {100, 50}, {140, 50}), arc({140, 50}, {150, 60}, {140, 70}),
                  shape(pcb::Shape::Line, {140, 70}, {100, 70}), shape(pcb::Shape::Line, {100, 70}, {100, 50})};
  board.Parts = {part({120, 60}, 0, {}, {hole({0, 0}, 3)})};
  const BoardCentring c = boardCentring(board);
  EXPECT_NEAR(c.x, -1.25, 1e-12);  // 100 to 150 mm, in 100 mm scene units
  EXPECT_NEAR(c.y, 0.6, 1e-12);    // y upwards: -70 to -50 mm
  // The hole is a loop of its own inside the board.
  const std::vector<kicad::OutlineLoop> loops = boardOutlineLoops(board);
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_TRUE(loops[0].Closed);
  EXPECT_TRUE(loops[1].Closed);
  EXPECT_GT(loops[0].Area, loops[1].Area);
}

}  // namespace
