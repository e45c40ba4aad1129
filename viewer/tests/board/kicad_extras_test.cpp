// The extras of KiCad boards: pad outlines in their true shapes (checked by
// their areas), drill holes cut out, zones and silkscreen on their layers.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "board/KicadExtrasBuilder.h"
#include "drawing/ExtrasTriangles.h"
#include "kicad/KicadBoardReader.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

double polygonArea(const std::vector<pcb::Point>& p) {
  double twice = 0;
  for (size_t i = 0; i < p.size(); ++i)
    twice += p[i].X * p[(i + 1) % p.size()].Y - p[(i + 1) % p.size()].X * p[i].Y;
  return std::fabs(twice) / 2;
}

// Area of triangles in scene units, back in square millimetres.
double trianglesArea(const std::vector<float>& xy) {
  double sum = 0;
  for (size_t i = 0; i + 5 < xy.size(); i += 6)
    sum += std::fabs((xy[i + 2] - xy[i]) * (xy[i + 5] - xy[i + 1]) - (xy[i + 4] - xy[i]) * (xy[i + 3] - xy[i + 1])) / 2;
  return sum * 100 * 100;
}

struct PadCase {
  const char* Name;
  std::string Pad;  // the pad's text
  double Area;      // mm^2
  double Tolerance;
};

void PrintTo(const PadCase& c, std::ostream* out) { *out << c.Name; }

class PadOutlineArea : public testing::TestWithParam<PadCase> {};

TEST_P(PadOutlineArea, MatchesTheShape) {
  const PadCase& c = GetParam();
  const kicad::ReadResult result = kicad::readBoard("(kicad_pcb (footprint \"x\" " + c.Pad + "))");
  ASSERT_TRUE(result.Ok) << result.Message;
  const pcb::Pad& pad = result.Data.Parts.at(0).Pads.at(0);
  EXPECT_NEAR(polygonArea(padOutline(pad).at(0)), c.Area, c.Tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PadOutlineArea,
    testing::Values(
        PadCase{"Circle", "(pad 1 smd circle (at 0 0) (size 2 2))", Pi, 0.03},
        PadCase{"Rect", "(pad 1 smd rect (at 0 0) (size 2 3))", 6, 1e-9},
        PadCase{"Oval", "(pad 1 smd oval (at 0 0) (size 4 2))", Pi + 4, 0.05},
        PadCase{"RoundRect", "(pad 1 smd roundrect (at 0 0) (size 4 2) (roundrect_rratio 0.25))",
                8 - (4 - Pi) * 0.25, 0.01},
        PadCase{"ChamferedTwoCorners",
                "(pad 1 smd roundrect (at 0 0) (size 4 2) (roundrect_rratio 0) (chamfer_ratio 0.25) (chamfer top_left bottom_right))",
                8 - 2 * 0.125, 1e-9},
        PadCase{"ChamferedRect", "(pad 1 smd rect (at 0 0) (size 2 2) (chamfer_ratio 0.5) (chamfer top_right))",
                4 - 0.5, 1e-9},
        PadCase{"Trapezoid", "(pad 1 smd trapezoid (at 0 0) (size 2 3) (rect_delta 0 1))", 6, 1e-9},
        PadCase{"CustomAnchorRect",
                "(pad 1 smd custom (at 0 0) (size 1 2) (options (anchor rect)) (primitives (gr_poly (pts (xy 0 0) (xy 5 0) (xy 5 5)))))",
                2, 1e-9}),
    [](const testing::TestParamInfo<PadCase>& info) { return std::string(info.param.Name); });

const char* const Board = R"((kicad_pcb (version 20221018)
  (layers (0 "F.Cu" signal) (31 "B.Cu" signal))
  (stackup_ignored)
  (setup (stackup (layer "F.Mask" (type "Top Solder Mask") (color "Red"))))
  (general (thickness 0.8))
  (footprint "x" (layer "F.Cu") (at 10 10 90)
    (pad 1 thru_hole rect (at 0 0) (size 2 2) (drill 1) (layers "*.Cu" "*.Mask"))
    (pad 2 np_thru_hole circle (at 5 0) (size 3 3) (drill 3) (layers "*.Cu"))
    (pad 3 smd rect (at 0 5) (size 1 1) (layers "B.Cu"))
    (fp_line (start 0 0) (end 10 0) (layer "F.SilkS") (width 0.2))
    (fp_line (start 0 0) (end 10 0) (layer "F.Fab") (width 0.2)))
  (gr_rect (start 0 0) (end 2 2) (layer "B.SilkS") (width 0) (fill solid))
  (zone (net 0) (layer "F.Cu") (polygon (pts (xy 0 0) (xy 4 0) (xy 4 4)))
    (filled_polygon (layer "F.Cu") (pts (xy 0 0) (xy 4 0) (xy 4 4) (xy 0 4) (xy 0 1) (xy 1 1) (xy 1 3) (xy 3 3) (xy 3 1) (xy 1 1) (xy 0 1))))
))";

const LayerTriangles* onLayer(const std::vector<LayerTriangles>& sets, int layer) {
  for (const LayerTriangles& set : sets)
    if (set.Layer == layer) return &set;
  return nullptr;
}

TEST(KicadExtras, PadsZonesSilkAndStackup) {
  const kicad::ReadResult result = kicad::readBoard(Board);
  ASSERT_TRUE(result.Ok) << result.Message;
  const BoardExtras built = buildKicadExtras(result.Data);
  EXPECT_FALSE(built.Triangles) << "reading a board triangulates nothing";
  const ExtrasTriangles& extras = extrasTriangles(built);
  EXPECT_EQ(&extrasTriangles(built), &extras) << "the triangles are made once";
  EXPECT_DOUBLE_EQ(built.ThicknessMm, 0.8);
  EXPECT_GT(built.Mask[0], built.Mask[1]);  // red
  // The through-hole pad on both outer layers, its drill cut out; the
  // non-plated hole has no copper; the SMD pad only at the bottom.
  const LayerTriangles* top = onLayer(extras.Pads, 1);
  const LayerTriangles* bottom = onLayer(extras.Pads, 16);
  ASSERT_TRUE(top && bottom);
  EXPECT_NEAR(trianglesArea(top->XY), 4 - Pi * 0.25, 0.01);
  EXPECT_NEAR(trianglesArea(bottom->XY), 4 - Pi * 0.25 + 1, 0.01);
  // The zone's fill with its hole (joined by a zero-width cut).
  const LayerTriangles* zone = onLayer(extras.Zones, 1);
  ASSERT_TRUE(zone);
  EXPECT_NEAR(trianglesArea(zone->XY), 16 - 4, 1e-3);
  // Silkscreen: the footprint's line on top, the filled rectangle at the bottom.
  ASSERT_TRUE(onLayer(extras.Silk, 1));
  EXPECT_NEAR(trianglesArea(onLayer(extras.Silk, 1)->XY), 10 * 0.2, 1e-3);
  ASSERT_TRUE(onLayer(extras.Silk, 16));
  EXPECT_NEAR(trianglesArea(onLayer(extras.Silk, 16)->XY), 4, 1e-3);
  // Placement: the footprint turned 90 degrees puts the silk line from
  // (10,10) to (10,0) mm, x = 0.1 scene units throughout.
  const std::vector<float>& line = onLayer(extras.Silk, 1)->XY;
  for (size_t i = 0; i < line.size(); i += 2) EXPECT_NEAR(line[i], 0.1, 0.0011);
}

// The centre of a layer's triangles (area-weighted), in millimetres, y up.
pcb::Point centreOf(const std::vector<float>& xy) {
  double sum = 0, x = 0, y = 0;
  for (size_t i = 0; i + 5 < xy.size(); i += 6) {
    const double a =
        std::fabs((xy[i + 2] - xy[i]) * (xy[i + 5] - xy[i + 1]) - (xy[i + 4] - xy[i]) * (xy[i + 3] - xy[i + 1])) / 2;
    sum += a;
    x += a * (xy[i] + xy[i + 2] + xy[i + 4]) / 3;
    y += a * (xy[i + 1] + xy[i + 3] + xy[i + 5]) / 3;
  }
  return sum > 0 ? pcb::Point{x / sum * 100, y / sum * 100} : pcb::Point{};
}

struct CopperCase {
  const char* Name;
  std::string Items;  // footprints and graphics of a board
  bool Zones;         // the copper is counted among the zones, else the pads
  int Layer;          // the viewer's layer it lands on
  double Area;        // mm^2
  pcb::Point Centre;  // mm, y up
};

void PrintTo(const CopperCase& c, std::ostream* out) { *out << c.Name; }

class KicadCopper : public testing::TestWithParam<CopperCase> {};

TEST_P(KicadCopper, LandsWhereAndAsTheBoardHasIt) {
  const CopperCase& c = GetParam();
  const kicad::ReadResult result = kicad::readBoard(
      "(kicad_pcb (version 20221018) (layers (0 \"F.Cu\" signal) (20 \"In20.Cu\" signal) (31 \"B.Cu\" signal)) " +
      c.Items + ")");
  ASSERT_TRUE(result.Ok) << result.Message;
  const BoardExtras built = buildKicadExtras(result.Data);
  const ExtrasTriangles& extras = extrasTriangles(built);
  const LayerTriangles* copper = onLayer(c.Zones ? extras.Zones : extras.Pads, c.Layer);
  ASSERT_TRUE(copper);
  EXPECT_NEAR(trianglesArea(copper->XY), c.Area, 0.02);
  const pcb::Point centre = centreOf(copper->XY);
  EXPECT_NEAR(centre.X, c.Centre.X, 1e-3);
  EXPECT_NEAR(centre.Y, c.Centre.Y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, KicadCopper,
    testing::Values(
        // KiCad keeps the hole at the pad's place and moves the copper by the
        // drill offset: a 2 x 2 pad offset 0.5 to the right of its 1 mm hole
        // has its copper centred 0.5 mm right, its hole (cut out) at the pad.
        CopperCase{"DrillOffsetMovesTheCopper",
                   "(footprint \"x\" (layer \"F.Cu\") (at 10 10) (pad 1 thru_hole rect (at 0 0) (size 2 2) "
                   "(drill 1 (offset 0.5 0)) (layers \"*.Cu\")))",
                   false, 1, 4 - Pi * 0.25, {10 + (4 * 0.5) / (4 - Pi * 0.25), -10}},
        // The wide side of a trapezoid with rect_delta (0 1) lies downwards
        // in the file (y > 0), so its centre lies below the pad's, y up.
        CopperCase{"TrapezoidWideSideDownwards",
                   "(footprint \"x\" (layer \"F.Cu\") (at 0 0) (pad 1 smd trapezoid (at 0 0) (size 2 2) "
                   "(rect_delta 0 1) (layers \"F.Cu\")))",
                   false, 1, 4, {0, -1.0 / 6}},
        CopperCase{"TrapezoidWideSideLeftwards",
                   "(footprint \"x\" (layer \"F.Cu\") (at 0 0) (pad 1 smd trapezoid (at 0 0) (size 2 2) "
                   "(rect_delta 1 0) (layers \"F.Cu\")))",
                   false, 1, 4, {-1.0 / 6, 0}},
        // KiCad 5 wrote a filled circle of a custom pad with no width.
        CopperCase{"KiCad5CustomPadCircleIsFilled",
                   "(footprint \"x\" (layer \"F.Cu\") (at 0 0) (pad 1 smd custom (at 0 0) (size 0.1 0.1) "
                   "(layers \"F.Cu\") (options (anchor circle)) (primitives (gr_circle (center 3 0) (end 4 0) (width 0)))))",
                   false, 1, Pi + Pi * 0.0025, {3 * Pi / (Pi + Pi * 0.0025), 0}},
        CopperCase{"FootprintCopperPolygon",
                   "(footprint \"x\" (layer \"F.Cu\") (at 5 5) (fp_poly (pts (xy 0 0) (xy 2 0) (xy 2 2) (xy 0 2)) "
                   "(layer \"F.Cu\") (width 0) (fill solid)))",
                   true, 1, 4, {6, -6}},
        CopperCase{"BoardCopperRectangleOnTheBack",
                   "(gr_rect (start 0 0) (end 3 1) (layer \"B.Cu\") (width 0) (fill solid))", true, 16, 3, {1.5, -0.5}},
        CopperCase{"InnerLayersPastIn14KeptApart",
                   "(gr_rect (start 0 0) (end 3 1) (layer \"In20.Cu\") (width 0) (fill solid))", true, 120, 3,
                   {1.5, -0.5}}),
    [](const testing::TestParamInfo<CopperCase>& info) { return std::string(info.param.Name); });

}  // namespace

namespace {

// The footprint of text, naming a model file unless told not to: a body is
// derived only to stand in for a model that cannot be shown.
pcb::Part footprintOf(std::string text, const char* model = " (model \"part.wrl\")") {
  text.insert(text.size() - 1, model);
  const kicad::ReadResult result = kicad::readBoard("(kicad_pcb " + text + ")");
  EXPECT_TRUE(result.Ok) << result.Message;
  return result.Ok ? result.Data.Parts.at(0) : pcb::Part();
}

TEST(KicadDerivedBody, ChipFromItsFabricationOutline) {
  const PartBody body = derivedBody(footprintOf(
      "(footprint \"R\" (layer \"F.Cu\") (at 0 0) (attr smd)"
      " (fp_rect (start -0.8 -0.4) (end 0.8 0.6) (layer \"F.Fab\") (width 0.1))"
      " (fp_rect (start -2 -2) (end 2 2) (layer \"F.CrtYd\") (width 0.05))"
      " (pad 1 smd rect (at -0.8 0) (size 0.8 0.9) (layers \"F.Cu\")) (pad 2 smd rect (at 0.8 0) (size 0.8 0.9) (layers \"F.Cu\")))"));
  ASSERT_TRUE(body.Derived);
  EXPECT_FLOAT_EQ(body.MinX, -0.008f);
  EXPECT_FLOAT_EQ(body.MaxX, 0.008f);
  EXPECT_FLOAT_EQ(body.MinY, -0.006f);  // y turns upwards
  EXPECT_FLOAT_EQ(body.MaxY, 0.004f);
  EXPECT_FLOAT_EQ(body.Height, 0.006f);
  EXPECT_GT(body.Colour[0], 0.5f);  // a light passive
}

TEST(KicadDerivedBody, IcFromItsPadsOnTheBack) {
  std::string pads;
  for (int i = 0; i < 8; ++i)
    pads += " (pad " + std::to_string(i + 1) + " smd rect (at " + std::to_string(i % 4) + " " +
            std::string(i < 4 ? "-2" : "2") + ") (size 0.5 1) (layers \"B.Cu\"))";
  const PartBody body = derivedBody(footprintOf("(footprint \"U\" (layer \"B.Cu\") (at 5 5)" + pads + ")"));
  ASSERT_TRUE(body.Derived);
  EXPECT_NEAR(body.MinX, -0.0025, 1e-6);
  EXPECT_NEAR(body.MaxX, 0.0325, 1e-6);
  EXPECT_NEAR(body.MinY, -0.025, 1e-6);  // back side: the file's y, turned over when placed
  EXPECT_NEAR(body.MaxY, 0.025, 1e-6);
  EXPECT_FLOAT_EQ(body.Height, 0.012f);
  EXPECT_LT(body.Colour[0], 0.3f);  // a dark IC
}

TEST(KicadDerivedBody, ThroughHolePartsStandTallMountingHolesAndEmptyFootprintsGetNone) {
  const PartBody tall = derivedBody(footprintOf(
      "(footprint \"C\" (layer \"F.Cu\") (at 0 0)"
      " (pad 1 thru_hole circle (at 0 0) (size 1.6 1.6) (drill 0.8) (layers \"*.Cu\"))"
      " (pad 2 thru_hole circle (at 5 0) (size 1.6 1.6) (drill 0.8) (layers \"*.Cu\")))"));
  ASSERT_TRUE(tall.Derived);
  EXPECT_FLOAT_EQ(tall.Height, 0.05f);
  const PartBody none = derivedBody(footprintOf(
      "(footprint \"Logo\" (layer \"F.Cu\") (at 0 0) (fp_line (start 0 0) (end 1 1) (layer \"F.SilkS\") (width 0.1))"
      " (pad \"\" np_thru_hole circle (at 0 0) (size 3 3) (drill 3) (layers \"*.Cu\")))"));
  EXPECT_FALSE(none.Derived);
  EXPECT_TRUE(none.NothingStands) << "a mounting hole has nothing standing on the board";
  const PartBody hole = derivedBody(footprintOf(
      "(footprint \"Hole\" (layer \"F.Cu\") (at 0 0) (fp_circle (center 0 0) (end 3 0) (layer \"F.CrtYd\") (width 0.05))"
      " (pad \"\" np_thru_hole circle (at 0 0) (size 3 3) (drill 3) (layers \"*.Cu\")))"));
  EXPECT_FALSE(hole.Derived) << "even with a courtyard";
  EXPECT_TRUE(hole.NothingStands);
  const PartBody empty = derivedBody(footprintOf("(footprint \"Odd\" (layer \"F.Cu\") (at 0 0))"));
  EXPECT_FALSE(empty.Derived);
  EXPECT_FALSE(empty.NothingStands) << "a model named, no pads at all: the stand-in shows";
}

TEST(KicadDerivedBody, NothingStandsForAFootprintThatNamesNoModelToShow) {
  const std::string contacts =
      "(footprint \"USB_Edge\" (layer \"F.Cu\") (at 0 0) (attr smd)"
      " (fp_rect (start -6 -5) (end 6 6) (layer \"F.Fab\") (width 0.1))"
      " (pad 1 smd rect (at 0 0) (size 2 6) (layers \"F.Cu\")))";
  for (const char* models : {"", " (model \"gone.wrl\" (hide yes))", " (model \"a.wrl\" hide)"}) {
    const PartBody body = derivedBody(footprintOf(contacts, models));
    EXPECT_FALSE(body.Derived) << models;
    EXPECT_TRUE(body.NothingStands) << models;
  }
  EXPECT_TRUE(derivedBody(footprintOf(contacts)).Derived) << "a named model that cannot be shown gets its stand-in";
}

}  // namespace
