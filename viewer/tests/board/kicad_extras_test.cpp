// The extras of KiCad boards: pad outlines in their true shapes (checked by
// their areas) and the bodies derived from footprints.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "board/KicadExtrasBuilder.h"
#include "kicad/KicadBoardReader.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

double polygonArea(const std::vector<pcb::Point>& p) {
  double twice = 0;
  for (size_t i = 0; i < p.size(); ++i)
    twice += p[i].X * p[(i + 1) % p.size()].Y - p[(i + 1) % p.size()].X * p[i].Y;
  return std::fabs(twice) / 2;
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
