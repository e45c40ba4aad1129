// Inner copper layers piece by piece, and the body's faces with the holes
// cut out.
#include <gtest/gtest.h>

#include "LookFixtures.h"
#include "look/Areas.h"

namespace {

using namespace lookfixture;

constexpr double Pi = 3.14159265358979323846;

const char* const FourLayers = R"(
  (stackup (layer "F.Cu" (type "copper") (thickness 0.035))
    (layer "dielectric 1" (type "prepreg") (thickness 0.2))
    (layer "In1.Cu" (type "copper") (thickness 0.035))
    (layer "dielectric 2" (type "core") (thickness 1.0))
    (layer "In2.Cu" (type "copper") (thickness 0.035))
    (layer "dielectric 3" (type "prepreg") (thickness 0.2))
    (layer "B.Cu" (type "copper") (thickness 0.035))))";

const look::CopperSheet* sheet(const look::BoardLook& look, int layer) {
  for (const look::CopperSheet& s : look.Inner)
    if (s.Layer == layer) return &s;
  return nullptr;
}

TEST(LookInnerCopper, EachInnerLayerHoldsItsOwnPieces) {
  const look::BoardLook look = look::buildBoardLook(board(FourLayers, R"(
    (segment (start 2 2) (end 8 2) (width 0.5) (layer "In1.Cu") (net 0))
    (segment (start 5 1) (end 5 3) (width 0.5) (layer "In1.Cu") (net 0))
    (segment (start 2 18) (end 8 18) (width 0.5) (layer "F.Cu") (net 0))
    (arc (start 12 2) (mid 14 4) (end 16 2) (width 0.4) (layer "In2.Cu") (net 0))
    (gr_rect (start 12 12) (end 14 14) (layer "In1.Cu") (stroke (width 0) (type solid)) (fill solid))
    (zone (net 0) (layer "In2.Cu") (polygon (pts (xy 2 6) (xy 10 6) (xy 10 14) (xy 2 14)))
      (filled_polygon (layer "In2.Cu") (pts (xy 2 6) (xy 10 6) (xy 10 14) (xy 2 14) (xy 2 8)
        (xy 4 8) (xy 4 10) (xy 6 10) (xy 6 8) (xy 4 8) (xy 2 8))))
    (via blind (at 16 16) (size 0.6) (drill 0.3) (layers "F.Cu" "In1.Cu"))
    (via (at 17 8) (size 0.8) (drill 0.4) (layers "F.Cu" "B.Cu"))
    (footprint "J" (layer "F.Cu") (at 15 10)
      (pad "1" thru_hole circle (at 0 0) (size 1.6 1.6) (drill 0.8) (layers "*.Cu" "*.Mask"))
      (pad "2" smd rect (at 0 3) (size 1 1) (layers "F.Cu" "F.Mask"))
      (pad "" np_thru_hole circle (at 3 0) (size 1 1) (drill 1) (layers "*.Cu")))
  )"));
  ASSERT_EQ(look.Inner.size(), 2u);
  EXPECT_EQ(look.Inner[0].Layer, 1);
  EXPECT_EQ(look.Inner[1].Layer, 2);
  EXPECT_NEAR(look.Inner[0].Depth, 0.235, 1e-9);
  EXPECT_NEAR(look.Inner[1].Depth, 1.27, 1e-9);
  const look::CopperSheet& in1 = *sheet(look, 1);
  const look::CopperSheet& in2 = *sheet(look, 2);

  // In1: two crossing tracks kept apart, the square, the blind via's ring,
  // the through via's ring and the through-hole pad.
  EXPECT_EQ(in1.Pieces.size(), 6u);
  const double track = 6 * 0.5 + Pi * 0.25 * 0.25, crossing = 2 * 0.5 + Pi * 0.25 * 0.25;
  const double rings = Pi * (0.3 * 0.3 + 0.4 * 0.4 + 0.8 * 0.8);
  // Curves lie within the tolerance inside their true line: the three
  // tracks' round ends and the three rings.
  const double curves = 2 * Pi * (0.25 + 0.25 + 0.3 + 0.4 + 0.8);
  EXPECT_NEAR(area(in1.Pieces), track + crossing + 4 + rings, curves * look::kCurveToleranceMm);
  EXPECT_TRUE(covers(in1.Pieces, 2.1, 2));     // the track's round end
  EXPECT_TRUE(covers(in1.Pieces, 16, 16));     // the blind via
  EXPECT_FALSE(covers(in1.Pieces, 5, 18));     // front copper stays on the front
  EXPECT_FALSE(covers(in1.Pieces, 18, 10));    // an unplated hole has no copper
  EXPECT_FALSE(covers(in1.Pieces, 15, 13));    // nor does a front pad

  // In2: the arc, the zone fill with its hole, the through via and pad; the
  // blind via stops at In1.
  EXPECT_EQ(in2.Pieces.size(), 4u);
  EXPECT_TRUE(covers(in2.Pieces, 14, 4));
  EXPECT_TRUE(covers(in2.Pieces, 8, 12));
  EXPECT_FALSE(covers(in2.Pieces, 5, 9));  // the fill's hole
  EXPECT_FALSE(covers(in2.Pieces, 16, 16));
  EXPECT_TRUE(covers(in2.Pieces, 15, 10));
  EXPECT_TRUE(covers(in2.Pieces, 17, 8));
  for (const look::CopperSheet& s : look.Inner)
    for (const look::Polygon& p : s.Pieces) EXPECT_GT(text::signedArea2(p.outline), 0);  // turned as Clipper turns outlines
}

TEST(LookInnerCopper, TwoLayerBoardsHaveNone) {
  kicad::ReadResult result = kicad::readBoard(R"((kicad_pcb (version 20240108) (generator "pcbnew")
    (layers (0 "F.Cu" signal) (31 "B.Cu" signal) (44 "Edge.Cuts" user))
    (via (at 3 3) (size 0.8) (drill 0.4) (layers "F.Cu" "B.Cu"))))");
  ASSERT_TRUE(result.Ok) << result.Message;
  EXPECT_TRUE(look::buildBoardLook(result.Data).Inner.empty());
}

TEST(LookFaces, FacesAreTheOutlineLessEveryHole) {
  const look::BoardLook look = look::buildBoardLook(board("", R"(
    (via (at 3 3) (size 0.8) (drill 0.4) (layers "F.Cu" "B.Cu"))
    (footprint "J" (layer "F.Cu") (at 10 10)
      (pad "1" thru_hole oval (at 0 0) (size 2 3) (drill oval 1 2) (layers "*.Cu" "*.Mask"))
      (pad "" np_thru_hole circle (at 4 0) (size 2 2) (drill 2) (layers "*.Cu"))))"));
  const double slot = 1 * 1 + Pi * 0.5 * 0.5;
  // The holes' curves (the via's, the slot's ends, the 2 mm hole's) lie
  // within the tolerance inside their true line.
  EXPECT_NEAR(area(look.Faces), 400 - Pi * 0.2 * 0.2 - slot - Pi, 2 * Pi * (0.2 + 0.5 + 1) * look::kCurveToleranceMm);
  EXPECT_TRUE(covers(look.Faces, 1, 1));
  EXPECT_FALSE(covers(look.Faces, 3, 3));
  EXPECT_FALSE(covers(look.Faces, 10, 10.9));
  EXPECT_FALSE(covers(look.Faces, 14, 10));
}

}  // namespace
