// Silkscreen: graphics and shown texts with their words expanded, clipped
// where the mask bares copper, in the stack-up's colour.
#include <gtest/gtest.h>

#include "LookFixtures.h"

namespace {

using namespace lookfixture;

constexpr double Pi = 3.14159265358979323846;

// The pad spans x from 9 to 11, so its bare copper cuts a 2 mm gap out of the middle of the 0.2 mm
// line.
TEST(LookSilk, SilkIsCutWhereTheMaskBaresCopper) {
  // A 10 mm line across a 2 mm wide bare pad.
  const look::BoardLook look = look::buildBoardLook(board("", R"(
    (gr_line (start 5 10) (end 15 10) (layer "F.SilkS") (stroke (width 0.2) (type solid)))
    (footprint "P" (layer "F.Cu") (at 10 10)
      (pad "1" smd rect (at 0 0) (size 2 1) (layers "F.Cu" "F.Mask"))))"));
  // 10 mm less the pad's 2 mm leaves 8 mm of 0.2 mm stroke, plus a half-circle of radius 0.1 at
  // each outer end, together Pi * 0.01; the cut edges at the pad stay straight.
  EXPECT_NEAR(area(look.Front.Silk), 8 * 0.2 + Pi * 0.01, 0.01);
  // x = 7 lies on the line, outside the pad.
  EXPECT_TRUE(covers(look.Front.Silk, 7, 10));
  // The pad's centre, where the silk is cut.
  EXPECT_FALSE(covers(look.Front.Silk, 10, 10));
  // An opening without copper under it does not cut the silkscreen.
  const look::BoardLook bare = look::buildBoardLook(board("", R"(
    (gr_line (start 5 10) (end 15 10) (layer "F.SilkS") (stroke (width 0.2) (type solid)))
    (gr_rect (start 9 9) (end 11 11) (layer "F.Mask") (stroke (width 0) (type solid)) (fill solid)))"));
  // The whole 10 mm line survives, so the area is the full stroke plus both round ends.
  EXPECT_NEAR(area(bare.Front.Silk), 10 * 0.2 + Pi * 0.01, 0.01);
}

TEST(LookSilk, ColoursComeFromTheStackup) {
  // B.SilkS has no entry in this stack-up, yet its colour is expected to be near white in every
  // channel, while "Black" on F.SilkS gives near zero.
  const look::BoardLook look = look::buildBoardLook(board(R"(
    (stackup (layer "F.SilkS" (type "Top Silk Screen") (color "Black"))
      (layer "F.Mask" (type "Top Solder Mask") (color "#FF000080") (thickness 0.01))
      (layer "F.Cu" (type "copper") (thickness 0.035))
      (layer "dielectric 1" (type "core") (thickness 1.5) (material "FR4"))
      (layer "B.Cu" (type "copper") (thickness 0.035))
      (layer "B.Mask" (type "Bottom Solder Mask") (color "Blue") (thickness 0.01))
      (copper_finish "ENIG")))", ""));
  EXPECT_LT(std::max({look.Front.SilkColour.R, look.Front.SilkColour.G, look.Front.SilkColour.B}), 0.1f);
  EXPECT_GT(std::min({look.Back.SilkColour.R, look.Back.SilkColour.G, look.Back.SilkColour.B}), 0.9f);
  // For "#FF000080", red is full, green is zero and the last pair gives an alpha of 128 / 255.
  EXPECT_FLOAT_EQ(look.Front.MaskColour.R, 1);
  EXPECT_FLOAT_EQ(look.Front.MaskColour.G, 0);
  EXPECT_NEAR(look.Front.MaskColour.A, 128 / 255.0, 1e-6);
  // "Blue" gives a colour with more blue than red and a mask that is not opaque.
  EXPECT_GT(look.Back.MaskColour.B, look.Back.MaskColour.R);
  EXPECT_LT(look.Back.MaskColour.A, 1);
  // Copper under the mask is a lighter shade of it.
  EXPECT_GT(look.Back.CoveredColour.B, look.Back.MaskColour.B);
  EXPECT_GT(look.Back.CoveredColour.R, look.Back.MaskColour.R);
  // The front's finish colour is the one that look::finishColour gives for the stack-up's
  // copper_finish.
  EXPECT_FLOAT_EQ(look.Front.FinishColour.R, look::finishColour("ENIG").R);
  EXPECT_FLOAT_EQ(look.Front.FinishColour.B, look::finishColour("ENIG").B);
}

// A part at (10, 10) with reference R1 holding one text.
look::BoardLook partText(const std::string& text) {
  // The part's own fields sit on F.Fab, and MPN is hidden, so Front.Silk holds only the appended
  // text. That text is spliced in before the footprint's closing parenthesis.
  return look::buildBoardLook(board("", R"((footprint "P" (layer "F.Cu") (at 10 10)
      (property "Reference" "R1" (at 0 -3) (layer "F.Fab") (effects (font (size 1 1) (thickness 0.15))))
      (property "Value" "10k" (at 0 3) (layer "F.Fab") (effects (font (size 1 1) (thickness 0.15))))
      (property "MPN" "RC0603" (at 0 3) (layer "F.Fab") (hide yes) (effects (font (size 1 1) (thickness 0.15))))
      )" + text + "))"));
}

TEST(LookSilk, PartTextsAreShownWithTheirWordsExpanded) {
  const std::string effects = R"((effects (font (size 1 1) (thickness 0.15))))";
  // "R1" drawn as written sets the area that every expansion to R1 must match.
  const double literal = area(partText(R"((fp_text user "R1" (at 0 0) (layer "F.SilkS") )" + effects).Front.Silk);
  ASSERT_GT(literal, 0.1);
  // "${NOPE}" names no field or variable, so it is expected to be drawn with all seven of its
  // characters.
  const double unknown = area(partText(R"((fp_text user "${NOPE}" (at 0 0) (layer "F.SilkS") )" + effects).Front.Silk);
  const struct {
    const char* Name;
    std::string Text;
    double Area;  // 0: nothing drawn
  } cases[] = {
      {"${REFERENCE}", R"((fp_text user "${REFERENCE}" (at 0 0) (layer "F.SilkS") )" + effects, literal},
      {"%R", R"((fp_text user "%R" (at 0 0) (layer "F.SilkS") )" + effects, literal},
      {"a field by name", R"((fp_text user "${MPN}" (at 0 0) (layer "F.SilkS") )" + effects,
       area(partText(R"((fp_text user "RC0603" (at 0 0) (layer "F.SilkS") )" + effects).Front.Silk)},
      {"an unknown variable stays as written", R"((fp_text user "${NOPE}" (at 0 0) (layer "F.SilkS") )" + effects,
       unknown},
      {"hidden field", R"((property "Note" "R1" (at 0 0) (layer "F.SilkS") (hide yes) )" + effects, 0},
      {"hidden text", R"((fp_text user "R1" (at 0 0) (layer "F.SilkS") hide )" + effects, 0},
      {"fabrication layer", R"((fp_text user "R1" (at 0 0) (layer "F.Fab") )" + effects, 0},
  };
  // Seven glyphs drawn as written cover more than twice the area of the two glyphs of "R1". This
  // shows that "${NOPE}" was not quietly dropped or replaced.
  EXPECT_GT(unknown, literal * 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const look::BoardLook look = partText(c.Text);
    // Text outlines are built the same way for equal strings, so a tight tolerance of 1e-3 mm^2 is
    // enough.
    EXPECT_NEAR(area(look.Front.Silk), c.Area, 1e-3);
  }
}

TEST(LookSilk, PartTextsArePlacedInThePartsFrame) {
  // The part turned 90 degrees: its text at (0, -3) lands at (7, 10), and
  // the text's angle in the file (90) is already the board's.
  const look::BoardLook look = look::buildBoardLook(board("", R"((footprint "P" (layer "F.Cu") (at 10 10 90)
      (property "Reference" "WIDE" (at 0 -3 90) (layer "F.SilkS") (effects (font (size 1 1) (thickness 0.15))))))"));
  // The box spans all the silk, which here is only the rotated field.
  const text::Box box = bounds(look.Front.Silk);
  ASSERT_FALSE(box.empty);
  EXPECT_NEAR((box.minX + box.maxX) / 2, 7, 0.2);
  EXPECT_NEAR((box.minY + box.maxY) / 2, 10, 0.2);
  // Four glyphs laid end to end make the box long along the baseline, so a tall box shows the text
  // runs along y.
  EXPECT_GT(box.height(), 2 * box.width());  // reads along y
}

TEST(LookSilk, BackTextsAreMirrored) {
  // "L" on each side from the same anchor, left-justified: the back one
  // runs to the left of its anchor.
  const look::BoardLook look = look::buildBoardLook(board("", R"(
    (gr_text "L" (at 10 10) (layer "F.SilkS") (effects (font (size 2 2) (thickness 0.3)) (justify left)))
    (gr_text "L" (at 10 10) (layer "B.SilkS") (effects (font (size 2 2) (thickness 0.3)) (justify left mirror))))"));
  // Both texts share the anchor (10, 10), so mirroring should reflect one box onto the other about
  // x = 10.
  const text::Box front = bounds(look.Front.Silk), back = bounds(look.Back.Silk);
  ASSERT_FALSE(front.empty);
  ASSERT_FALSE(back.empty);
  // Left-justified front text starts at its anchor and runs right; 9.5 leaves room for half the
  // stroke.
  EXPECT_GT(front.minX, 9.5);
  EXPECT_LT(back.maxX, 10.5);
  // The gaps from the anchor to each side's near and far edges match within 0.05 mm, so the shapes
  // are mirror images, not just shifted.
  EXPECT_NEAR(front.minX - 10, 10 - back.maxX, 0.05);
  EXPECT_NEAR(front.maxX - 10, 10 - back.minX, 0.05);
  EXPECT_NEAR(area(look.Front.Silk), area(look.Back.Silk), 1e-3);
}

TEST(LookSilk, BoardTextVariablesExpand) {
  const std::string effects = R"((effects (font (size 1 1) (thickness 0.15))))";
  // The board's REV property holds "A", so "${REV}" should draw exactly what a literal "A" draws.
  const look::BoardLook named = look::buildBoardLook(
      board("", R"((property "REV" "A") (gr_text "${REV}" (at 10 10) (layer "F.SilkS") )" + effects + ")"));
  const look::BoardLook literal =
      look::buildBoardLook(board("", R"((gr_text "A" (at 10 10) (layer "F.SilkS") )" + effects + ")"));
  EXPECT_GT(area(literal.Front.Silk), 0.1);
  EXPECT_NEAR(area(named.Front.Silk), area(literal.Front.Silk), 1e-3);
}

}  // namespace
