// The solder mask: the board less its openings (pads grown by their margin,
// vias left open), and which copper lies bare in them.
#include <gtest/gtest.h>

#include <cmath>

#include "LookFixtures.h"
#include "look/Areas.h"

namespace {

using namespace lookfixture;

constexpr double Pi = 3.14159265358979323846;

// A 2 x 1 mm pad grown by m opens 2 + 6m + pi m^2 (rounded corners).
double grownPadArea(double m) { return 2 + 6 * m + Pi * m * m; }

TEST(LookMask, PadsOpenTheMaskGrownByTheirMargin) {
  const struct {
    const char* Name;
    const char* Setup;
    const char* PartMargin;
    const char* PadMargin;
    double Margin;
  } cases[] = {
      {"no margin anywhere", "", "", "", 0},
      {"board clearance", "(pad_to_mask_clearance 0.05)", "", "", 0.05},
      {"part margin beats the board's", "(pad_to_mask_clearance 0.05)", "(solder_mask_margin 0.2)", "", 0.2},
      {"pad margin beats the part's", "(pad_to_mask_clearance 0.05)", "(solder_mask_margin 0.2)",
       "(solder_mask_margin 0.1)", 0.1},
      {"negative margin shrinks", "", "", "(solder_mask_margin -0.1)", -0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const look::BoardLook look = look::buildBoardLook(board(
        c.Setup, std::string(R"((footprint "P" (layer "F.Cu") (at 10 10) )") + c.PartMargin +
                     R"( (pad "1" smd rect (at 0 0) (size 2 1) (layers "F.Cu" "F.Mask") )" + c.PadMargin + "))"));
    const double expected = c.Margin >= 0 ? grownPadArea(c.Margin) : (2 + 2 * c.Margin) * (1 + 2 * c.Margin);
    EXPECT_NEAR(area(look.Front.Openings), expected, 0.01);
    EXPECT_NEAR(area(look.Front.Mask), 400 - expected, 0.02);
    EXPECT_TRUE(look.Back.Openings.empty());
    EXPECT_NEAR(area(look.Back.Mask), 400, 0.01);
    // The pad's copper lies bare where the opening covers it, and is
    // covered where a shrunk opening leaves it.
    EXPECT_NEAR(area(look.Front.ExposedCopper), std::min(2.0, expected), 0.01);
    EXPECT_NEAR(area(look.Front.CoveredCopper), 2 - std::min(2.0, expected), 0.01);
  }
}

TEST(LookMask, EachNetIsUnitedWithItsPadsAndVias) {
  // Two crossing tracks of one net, a tented via on one and a pad at the
  // end of the other (its net's copper), and a track of another net.
  const look::BoardLook look = look::buildBoardLook(board("", R"(
    (net 0 "") (net 1 "A") (net 2 "B")
    (segment (start 2 5) (end 12 5) (width 1) (layer "F.Cu") (net 1))
    (segment (start 7 2) (end 7 12) (width 1) (layer "F.Cu") (net 1))
    (segment (start 2 16) (end 12 16) (width 1) (layer "F.Cu") (net 2))
    (via (at 7 8) (size 1.6) (drill 0.8) (layers "F.Cu" "B.Cu") (net 1))
    (footprint "P" (layer "F.Cu") (at 7 12)
      (pad "1" smd rect (at 0 0) (size 2 2) (layers "F.Cu" "F.Mask") (net 1 "A"))))"));
  const double end = Pi * 0.25 / 2;                // a track's round end
  const double crossing = 10 + 10 - 1 + 4 * end;  // the two tracks, their overlap once
  // The via's ring reaches past the 1 mm track by two circular segments;
  // its hole is cut out.
  const double segment = 0.64 * std::acos(0.5 / 0.8) - 0.5 * std::sqrt(0.64 - 0.25);
  const double via = 2 * segment - Pi * 0.16;
  const double underPad = 1 + end;  // the pad bares the track's last millimetre
  const double other = 10 + 2 * end;
  // Curves within the tolerance of their true line: six round ends, the
  // via's ring and its hole.
  const double curves = 6 * Pi * 0.5 + 2 * Pi * (0.8 + 0.4);
  EXPECT_NEAR(area(look.Front.CoveredCopper), crossing + via - underPad + other, curves * look::kCurveToleranceMm);
  EXPECT_NEAR(area(look.Front.ExposedCopper), 4, 0.01);
  EXPECT_TRUE(covers(look.Front.CoveredCopper, 7, 5));
  EXPECT_FALSE(covers(look.Front.CoveredCopper, 7, 8));  // the via's hole
  EXPECT_TRUE(covers(look.Front.CoveredCopper, 7, 8.6));  // its ring
}

TEST(LookMask, OpeningsOverTheEdgeOrOffTheBoard) {
  // A pad across the left edge opens only its half on the board; one off
  // the board opens nothing; one inside opens all of it.
  const look::BoardLook look = look::buildBoardLook(board("", R"(
    (footprint "P" (layer "F.Cu") (at 0 0)
      (pad "1" smd rect (at 0 10) (size 2 1) (layers "F.Cu" "F.Mask"))
      (pad "2" smd rect (at -5 5) (size 2 1) (layers "F.Cu" "F.Mask"))
      (pad "3" smd rect (at 10 10) (size 2 1) (layers "F.Cu" "F.Mask"))))"));
  EXPECT_NEAR(area(look.Front.Mask), 400 - 1 - 2, 1e-6);
  EXPECT_FALSE(covers(look.Front.Mask, 0.5, 10));
  EXPECT_FALSE(covers(look.Front.Mask, 10, 10));
  EXPECT_TRUE(covers(look.Front.Mask, 1.5, 10));
  EXPECT_NEAR(area(look.Faces), 400, 1e-6);
}

TEST(LookMask, ViasOpenTheMaskOnlyWhereNotTented) {
  const struct {
    const char* Name;
    const char* Setup;
    const char* Via;
    bool FrontOpen, BackOpen;
  } cases[] = {
      {"board tents both sides", "(tenting front back)", "", false, false},
      {"board tents none", "(tenting none)", "", true, true},
      {"board tents the front only", "(tenting front)", "", false, true},
      {"via opens its front", "(tenting front back)", "(tenting (front no) (back yes))", true, false},
      {"via tents itself on an open board", "(tenting none)", "(tenting (front yes) (back yes))", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const look::BoardLook look = look::buildBoardLook(board(
        c.Setup, std::string(R"((via (at 5 5) (size 1) (drill 0.4) (layers "F.Cu" "B.Cu") )") + c.Via + ")"));
    const bool open[2] = {c.FrontOpen, c.BackOpen};
    const look::Side* sides[2] = {&look.Front, &look.Back};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i == 0 ? "front" : "back");
      // A point of the ring, between the drill and the via's edge.
      EXPECT_EQ(covers(sides[i]->Openings, 5.35, 5), open[i]);
      EXPECT_EQ(covers(sides[i]->Mask, 5.35, 5), !open[i]);
      EXPECT_EQ(covers(sides[i]->ExposedCopper, 5.35, 5), open[i]);
      EXPECT_EQ(covers(sides[i]->CoveredCopper, 5.35, 5), !open[i]);
      // The ring has its drill taken out.
      EXPECT_FALSE(covers(sides[i]->ExposedCopper, 5, 5) || covers(sides[i]->CoveredCopper, 5, 5));
      EXPECT_NEAR(area(sides[i]->ExposedCopper) + area(sides[i]->CoveredCopper), Pi * (0.25 - 0.04), 0.01);
    }
  }
}

TEST(LookMask, CopperUnderTheMaskIsCoveredAndOpeningsBareIt) {
  // A pour with a pad on it, a track with round ends beside it, copper
  // texts and mask-layer graphics.
  const look::BoardLook look = look::buildBoardLook(board("", R"(
    (gr_rect (start 2 2) (end 18 18) (layer "F.Cu") (stroke (width 0) (type solid)) (fill solid))
    (segment (start 3 1) (end 17 1) (width 0.5) (layer "F.Cu") (net 0))
    (gr_circle (center 4 4) (end 5 4) (layer "F.Mask") (stroke (width 0) (type solid)) (fill solid))
    (footprint "P" (layer "F.Cu") (at 10 10)
      (pad "1" smd rect (at 0 0) (size 2 1) (layers "F.Cu" "F.Mask")))
  )"));
  const double pour = 16 * 16, track = 14 * 0.5 + Pi * 0.25 * 0.25;
  const double opened = 2 + Pi;  // the pad and the mask circle, both over the pour
  EXPECT_NEAR(area(look.Front.ExposedCopper), opened, 2 * Pi * look::kCurveToleranceMm);  // the circle's chords
  EXPECT_NEAR(area(look.Front.CoveredCopper), pour + track - opened, 0.05);
  EXPECT_TRUE(covers(look.Front.ExposedCopper, 10, 10));
  EXPECT_FALSE(covers(look.Front.CoveredCopper, 10, 10));
  EXPECT_TRUE(covers(look.Front.ExposedCopper, 4, 4));
  EXPECT_TRUE(covers(look.Front.CoveredCopper, 3, 1.2));  // the track's round end past its start
  EXPECT_TRUE(covers(look.Front.CoveredCopper, 2.8, 1));
  EXPECT_TRUE(look.Back.CoveredCopper.empty());
  EXPECT_TRUE(look.Back.ExposedCopper.empty());
}

TEST(LookMask, CopperTextsAreCopper) {
  const look::BoardLook look = look::buildBoardLook(board("", R"(
    (gr_text "CU" (at 10 10) (layer "B.Cu") (effects (font (size 2 2) (thickness 0.3)) (justify mirror))))"));
  EXPECT_GT(area(look.Back.CoveredCopper), 1.0);
  EXPECT_TRUE(look.Front.CoveredCopper.empty());
  EXPECT_TRUE(look.Back.Silk.empty());
}

TEST(LookMask, BoardWithoutOutlineWarnsAndHasNoMask) {
  kicad::ReadResult result = kicad::readBoard(R"((kicad_pcb (version 20240108) (generator "pcbnew")
    (layers (0 "F.Cu" signal) (31 "B.Cu" signal))
    (segment (start 3 1) (end 17 1) (width 0.5) (layer "F.Cu") (net 0))))");
  ASSERT_TRUE(result.Ok) << result.Message;
  const look::BoardLook look = look::buildBoardLook(result.Data);
  EXPECT_TRUE(look.Front.Mask.empty());
  EXPECT_FALSE(look.Warnings.empty());
  EXPECT_GT(area(look.Front.CoveredCopper), 7.0);
}

}  // namespace
