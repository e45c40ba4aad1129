// Pad outlines in their true shapes, checked by their areas.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "kicad/KicadBoardReader.h"
#include "kicad/KicadGeometry.h"
#include "kicad/PadShapes.h"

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

// The most area chords within the curve tolerance can cut off curves of
// that length: each chord cuts off two thirds of its length times its
// distance from the curve.
double chordLoss(double curveLength) { return 2.0 / 3.0 * kicad::kCurveToleranceMm * curveLength; }

void PrintTo(const PadCase& c, std::ostream* out) { *out << c.Name; }

class PadOutlineArea : public testing::TestWithParam<PadCase> {};

TEST_P(PadOutlineArea, MatchesTheShape) {
  const PadCase& c = GetParam();
  const kicad::ReadResult result = kicad::readBoard("(kicad_pcb (footprint \"x\" " + c.Pad + "))");
  ASSERT_TRUE(result.Ok) << result.Message;
  const pcb::Pad& pad = result.Data.Parts.at(0).Pads.at(0);
  EXPECT_NEAR(polygonArea(kicad::padOutline(pad)), c.Area, c.Tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PadOutlineArea,
    testing::Values(
        PadCase{"Circle", "(pad 1 smd circle (at 0 0) (size 2 2))", Pi, chordLoss(2 * Pi)},
        PadCase{"Rect", "(pad 1 smd rect (at 0 0) (size 2 3))", 6, 1e-9},
        PadCase{"Oval", "(pad 1 smd oval (at 0 0) (size 4 2))", Pi + 4, chordLoss(2 * Pi)},
        PadCase{"RoundRect", "(pad 1 smd roundrect (at 0 0) (size 4 2) (roundrect_rratio 0.25))",
                8 - (4 - Pi) * 0.25, chordLoss(Pi)},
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

// The two forms of XML boards, which no KiCad file names.
TEST(PadOutlineArea, XmlBoardForms) {
  pcb::Pad octagon;
  octagon.Shape = pcb::Pad::Octagon;
  octagon.Size = {2, 2};
  // A regular octagon two across: 8 (sqrt 2 - 1).
  EXPECT_NEAR(polygonArea(kicad::padOutline(octagon)), 8 * (std::sqrt(2.0) - 1), 1e-9);

  pcb::Pad offset;
  offset.Shape = pcb::Pad::Offset;
  offset.Size = {1, 1};
  offset.Elongation = 100;
  const std::vector<pcb::Point> slot = kicad::padOutline(offset);
  EXPECT_NEAR(polygonArea(slot), 1 + Pi / 4, chordLoss(Pi));
  // The slot reaches from the hole to one side: from x = -0.5 to 1.5.
  double lo = 1e9, hi = -1e9;
  for (const pcb::Point& p : slot) lo = std::min(lo, p.X), hi = std::max(hi, p.X);
  EXPECT_NEAR(lo, -0.5, 1e-9);
  EXPECT_NEAR(hi, 1.5, 1e-9);
}

}  // namespace
