// Copper of pads and copper graphics in the look: where and as large as the
// board has them (drill offsets, trapezoid deltas, KiCad 5's filled custom
// circles, graphics on the back and on inner layers past In14).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "LookFixtures.h"

namespace {

using namespace lookfixture;

constexpr double Pi = 3.14159265358979323846;

// The area-weighted centre of polygons, in millimetres (y downwards).
text::Point centreOf(const std::vector<look::Polygon>& polygons) {
  double sum = 0, x = 0, y = 0;
  auto ring = [&](const text::Contour& r, double sign) {
    for (size_t i = 0; i < r.size(); ++i) {
      const text::Point a = r[i], b = r[(i + 1) % r.size()];
      const double cross = a.x * b.y - b.x * a.y;
      sum += sign * cross / 2;
      x += sign * (a.x + b.x) * cross / 6;
      y += sign * (a.y + b.y) * cross / 6;
    }
  };
  for (const look::Polygon& p : polygons) {
    const double turn = text::signedArea2(p.outline) >= 0 ? 1 : -1;
    ring(p.outline, turn);
    for (const text::Contour& hole : p.holes) ring(hole, text::signedArea2(hole) >= 0 ? -1 : 1);
  }
  return sum != 0 ? text::Point{x / sum, y / sum} : text::Point{};
}

struct CopperCase {
  const char* Name;
  std::string Items;  // footprints and graphics of a board
  int Layer;          // the copper layer it lands on
  double Area;        // mm^2
  text::Point Centre; // mm, y downwards
};

void PrintTo(const CopperCase& c, std::ostream* out) { *out << c.Name; }

class LookPadCopper : public testing::TestWithParam<CopperCase> {};

TEST_P(LookPadCopper, LandsWhereAndAsTheBoardHasIt) {
  const CopperCase& c = GetParam();
  const kicad::ReadResult result = kicad::readBoard(
      "(kicad_pcb (version 20221018) (layers (0 \"F.Cu\" signal) (20 \"In20.Cu\" signal) (31 \"B.Cu\" signal)"
      " (44 \"Edge.Cuts\" user)) (gr_rect (start 0 0) (end 20 20) (layer \"Edge.Cuts\") (width 0.1)) " +
      c.Items + ")");
  ASSERT_TRUE(result.Ok) << result.Message;
  const look::BoardLook look = look::buildBoardLook(result.Data);
  std::vector<look::Polygon> copper;
  if (c.Layer == pcb::FrontCopper || c.Layer == pcb::BackCopper) {
    const look::Side& side = c.Layer == pcb::FrontCopper ? look.Front : look.Back;
    copper = side.CoveredCopper;
    copper.insert(copper.end(), side.ExposedCopper.begin(), side.ExposedCopper.end());
  } else {
    for (const look::CopperSheet& sheet : look.Inner)
      if (sheet.Layer == c.Layer) copper = sheet.Pieces;
  }
  ASSERT_FALSE(copper.empty());
  // Curves lie within the look's chord tolerance: a 1 mm circle gives 0.02 mm^2 less.
  EXPECT_NEAR(area(copper), c.Area, 0.03);
  const text::Point centre = centreOf(copper);
  EXPECT_NEAR(centre.x, c.Centre.x, 2e-3);
  EXPECT_NEAR(centre.y, c.Centre.y, 2e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, LookPadCopper,
    testing::Values(
        // KiCad keeps the hole at the pad's place and moves the copper by the
        // drill offset: a 2 x 2 pad offset 0.5 to the right of its 1 mm hole
        // has its copper centred 0.5 mm right, its hole (cut out) at the pad.
        CopperCase{"DrillOffsetMovesTheCopper",
                   "(footprint \"x\" (layer \"F.Cu\") (at 10 10) (pad 1 thru_hole rect (at 0 0) (size 2 2) "
                   "(drill 1 (offset 0.5 0)) (layers \"*.Cu\")))",
                   pcb::FrontCopper, 4 - Pi * 0.25, {10 + (4 * 0.5) / (4 - Pi * 0.25), 10}},
        // The wide side of a trapezoid with rect_delta (0 1) lies downwards
        // in the file (y > 0).
        CopperCase{"TrapezoidWideSideDownwards",
                   "(footprint \"x\" (layer \"F.Cu\") (at 10 10) (pad 1 smd trapezoid (at 0 0) (size 2 2) "
                   "(rect_delta 0 1) (layers \"F.Cu\")))",
                   pcb::FrontCopper, 4, {10, 10 + 1.0 / 6}},
        CopperCase{"TrapezoidWideSideLeftwards",
                   "(footprint \"x\" (layer \"F.Cu\") (at 10 10) (pad 1 smd trapezoid (at 0 0) (size 2 2) "
                   "(rect_delta 1 0) (layers \"F.Cu\")))",
                   pcb::FrontCopper, 4, {10 - 1.0 / 6, 10}},
        // KiCad 5 wrote a filled circle of a custom pad with no width.
        CopperCase{"KiCad5CustomPadCircleIsFilled",
                   "(footprint \"x\" (layer \"F.Cu\") (at 10 10) (pad 1 smd custom (at 0 0) (size 0.1 0.1) "
                   "(layers \"F.Cu\") (options (anchor circle)) (primitives (gr_circle (center 3 0) (end 4 0) (width 0)))))",
                   pcb::FrontCopper, Pi + Pi * 0.0025, {10 + 3 * Pi / (Pi + Pi * 0.0025), 10}},
        CopperCase{"FootprintCopperPolygon",
                   "(footprint \"x\" (layer \"F.Cu\") (at 5 5) (fp_poly (pts (xy 0 0) (xy 2 0) (xy 2 2) (xy 0 2)) "
                   "(layer \"F.Cu\") (width 0) (fill solid)))",
                   pcb::FrontCopper, 4, {6, 6}},
        CopperCase{"BoardCopperRectangleOnTheBack",
                   "(gr_rect (start 1 1) (end 4 2) (layer \"B.Cu\") (width 0) (fill solid))", pcb::BackCopper, 3,
                   {2.5, 1.5}},
        CopperCase{"InnerLayersPastIn14KeptApart",
                   "(gr_rect (start 1 1) (end 4 2) (layer \"In20.Cu\") (width 0) (fill solid))", 20, 3, {2.5, 1.5}}),
    [](const testing::TestParamInfo<CopperCase>& info) { return std::string(info.param.Name); });

}  // namespace
