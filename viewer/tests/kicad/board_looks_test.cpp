// What the reader keeps of a board's look: texts in every form KiCad wrote
// them, part attributes, solder-mask rules, the stack-up's colours,
// materials and finish.
#include <gtest/gtest.h>

#include <string>

#include "kicad/KicadBoardReader.h"

namespace {

using namespace pcb;

// Records the reader's message as a test failure when the board is refused, yet still returns
// whatever Data holds, so the later expectations show what was read.
Board read(const std::string& text) {
  kicad::ReadResult result = kicad::readBoard(text);
  EXPECT_TRUE(result.Ok) << result.Message;
  return std::move(result.Data);
}

// A KiCad 8 board: footprint fields written as property lists with their own place, layer, hide
// and effects, one field with no place, a user text, attribute words, a board-level property, and
// board texts with knockout, mirroring, a render cache and a bordered text box.
const char* const KiCad8Texts = R"B((kicad_pcb (version 20240108) (generator "pcbnew")
  (layers (0 "F.Cu" signal) (31 "B.Cu" signal) (36 "B.SilkS" user "B.Silkscreen") (37 "F.SilkS" user "F.Silkscreen"))
  (property "REV" "1.2")
  (footprint "R_0603" (layer "F.Cu") (at 10 20 90)
    (property "Reference" "R7" (at 0 -1.4 90) (layer "F.SilkS") (uuid "a")
      (effects (font (size 1 0.8) (thickness 0.15) (bold yes))))
    (property "Value" "4k7" (at 0 1.4 90) (layer "F.Fab") (hide yes) (uuid "b")
      (effects (font (size 1 1) (thickness 0.15))))
    (property "Footprint" "R_0603" (at 0 0 0) (unlocked yes) (layer "F.Fab") (hide yes)
      (effects (font (size 1.27 1.27))))
    (property "Datasheet" "")
    (fp_text user "${REFERENCE}" (at 0 0 90) (layer "F.Fab") (effects (font (size 0.4 0.4) (thickness 0.06))))
    (attr smd exclude_from_bom dnp))
  (gr_text "REV ${REV}" (at 50 60 180) (layer "B.SilkS" knockout)
    (effects (font (face "KiCad Font") (size 2 1.5) (thickness 0.3) (italic yes)) (justify left bottom mirror))
    (render_cache "REV 1.2" 0 (polygon (pts (xy 1 1) (xy 2 1) (xy 2 2)) (pts (xy 1.2 1.2) (xy 1.8 1.2) (xy 1.8 1.8)))))
  (gr_text_box "Notes" (start 0 0) (end 30 10) (layer "F.SilkS")
    (effects (font (size 1 1) (thickness 0.1))) (border yes) (stroke (width 0.2) (type solid)))
))B";

// A KiCad 5 board: unquoted names, a module rather than a footprint, hide written as a bare word
// in two different places, unlocked inside the at list, and the virtual attribute.
const char* const KiCad5Texts = R"B((kicad_pcb (version 20171130) (host pcbnew 5.1.9)
  (layers (0 F.Cu signal) (31 B.Cu signal) (37 F.SilkS user))
  (module Logo (layer F.Cu) (at 5 5)
    (fp_text reference G1 (at 0 2 90 unlocked) (layer F.SilkS) hide (effects (font (size 1.5 1.5) (thickness 0.3) italic) (justify right top)))
    (fp_text value LOGO (at 0 -2) (layer F.SilkS) (effects (font (size 1 1) (thickness 0.15)) hide))
    (attr virtual))
  (gr_text "TOP" (at 1 2 45) (layer F.SilkS) (effects (font (size 1 1) (thickness 0.2)) (justify mirror)))
))B";

TEST(KicadBoardTexts, KiCad8FieldsTextsAndBoxes) {
  const Board board = read(KiCad8Texts);
  ASSERT_EQ(board.Parts.size(), 1u);
  const Part& part = board.Parts[0];
  EXPECT_EQ(part.Reference, "R7");
  // Reference, Value, Footprint (placed fields) and the user text; the
  // Datasheet field has no place and is no text.
  ASSERT_EQ(part.Texts.size(), 4u);
  const Text& reference = part.Texts[0];
  EXPECT_EQ(reference.Source, Text::Reference);
  EXPECT_EQ(reference.Content, "R7");
  EXPECT_EQ(reference.Layer, FrontSilk);
  EXPECT_DOUBLE_EQ(reference.At.Y, -1.4);
  EXPECT_DOUBLE_EQ(reference.Angle, 90);
  EXPECT_DOUBLE_EQ(reference.Size.Y, 1);    // height first
  EXPECT_DOUBLE_EQ(reference.Size.X, 0.8);  // then width
  EXPECT_TRUE(reference.Bold);
  // The reference has no hide token and stays visible, while the value's (hide yes) hides it.
  EXPECT_FALSE(reference.Hidden);
  EXPECT_TRUE(part.Texts[1].Hidden);
  EXPECT_EQ(part.Texts[1].Source, Text::Value);
  EXPECT_EQ(part.Texts[2].Source, Text::Field);
  EXPECT_EQ(part.Texts[2].Name, "Footprint");
  // (unlocked yes) on the Footprint field clears KeepUpright.
  EXPECT_FALSE(part.Texts[2].KeepUpright);
  EXPECT_EQ(part.Texts[3].Source, Text::PartText);
  // Text variables stay unexpanded in Content.
  EXPECT_EQ(part.Texts[3].Content, "${REFERENCE}");
  EXPECT_TRUE(part.Smd);
  EXPECT_TRUE(part.ExcludeFromBom);
  EXPECT_TRUE(part.DoNotPopulate);
  // The attr list names smd, exclude_from_bom and dnp, but not board_only.
  EXPECT_FALSE(part.BoardOnly);

  // The board-level (property "REV" "1.2") becomes a text variable rather than a text.
  ASSERT_EQ(board.TextVariables.size(), 1u);
  EXPECT_EQ(board.TextVariables[0].Name, "REV");
  EXPECT_EQ(board.TextVariables[0].Value, "1.2");

  ASSERT_EQ(board.Texts.size(), 2u);
  const Text& rev = board.Texts[0];
  // The board text keeps ${REV} as written; the render cache holds the drawn form separately.
  EXPECT_EQ(rev.Content, "REV ${REV}");
  // B.SilkS maps to the back silkscreen, and knockout is read from inside the layer list.
  EXPECT_EQ(rev.Layer, BackSilk);
  EXPECT_TRUE(rev.Knockout);
  // Mirroring, left and bottom all come from the one justify list.
  EXPECT_TRUE(rev.Mirrored);
  EXPECT_TRUE(rev.Italic);
  EXPECT_EQ(rev.Horizontal, Text::Left);
  EXPECT_EQ(rev.Vertical, Text::Bottom);
  EXPECT_EQ(rev.Face, "KiCad Font");
  EXPECT_DOUBLE_EQ(rev.Thickness, 0.3);
  ASSERT_EQ(rev.RenderCache.size(), 1u);
  ASSERT_EQ(rev.RenderCache[0].size(), 2u);  // the outline and one hole
  // Each pts list of the cached polygon is its own ring; the second has three points.
  EXPECT_EQ(rev.RenderCache[0][1].size(), 3u);

  const Text& box = board.Texts[1];
  EXPECT_TRUE(box.Box);
  EXPECT_TRUE(box.BoxBorder);
  EXPECT_DOUBLE_EQ(box.BoxBorderWidth, 0.2);
  // The box's start and end become four corners, with the end (30,10) third.
  ASSERT_EQ(box.BoxCorners.size(), 4u);
  EXPECT_DOUBLE_EQ(box.BoxCorners[2].X, 30);
  EXPECT_DOUBLE_EQ(box.BoxCorners[2].Y, 10);
}

TEST(KicadBoardTexts, KiCad5HiddenFlagsUnlockedAnglesAndVirtualParts) {
  const Board board = read(KiCad5Texts);
  ASSERT_EQ(board.Parts.size(), 1u);
  const Part& part = board.Parts[0];
  // attr virtual sets both BoardOnly and ExcludeFromBom.
  EXPECT_TRUE(part.BoardOnly);
  EXPECT_TRUE(part.ExcludeFromBom);
  ASSERT_EQ(part.Texts.size(), 2u);
  const Text& reference = part.Texts[0];
  EXPECT_TRUE(reference.Hidden);  // hide between the layer and the effects
  // unlocked inside the reference's at list clears KeepUpright, while the 90 before it still reads
  // as the angle.
  EXPECT_FALSE(reference.KeepUpright);
  EXPECT_DOUBLE_EQ(reference.Angle, 90);
  EXPECT_TRUE(reference.Italic);
  // justify right top gives right and top alignment.
  EXPECT_EQ(reference.Horizontal, Text::Right);
  EXPECT_EQ(reference.Vertical, Text::Top);
  EXPECT_TRUE(part.Texts[1].Hidden);  // hide inside the effects
  // The value's at list has no unlocked word, so it keeps upright.
  EXPECT_TRUE(part.Texts[1].KeepUpright);
  ASSERT_EQ(board.Texts.size(), 1u);
  EXPECT_TRUE(board.Texts[0].Mirrored);
  EXPECT_DOUBLE_EQ(board.Texts[0].Angle, 45);
  // justify mirror alone leaves the horizontal alignment at Centre.
  EXPECT_EQ(board.Texts[0].Horizontal, Text::Centre);
}

TEST(KicadBoardLooks, MaskRulesStackUpColoursAndFinish) {
  const Board board = read(R"B((kicad_pcb (version 20241229) (generator "pcbnew")
  (layers (0 "F.Cu" signal) (31 "B.Cu" signal) (37 "F.SilkS" user "F.Silkscreen") (39 "F.Mask" user))
  (setup
    (stackup
      (layer "F.Silkscreen" (type "Top Silk Screen") (color "Black"))
      (layer "F.Mask" (type "Top Solder Mask") (color "#20202080") (thickness 0.01))
      (layer "F.Cu" (type "copper") (thickness 0.035))
      (layer "dielectric 1" (type "core") (thickness 1.51) (material "FR4") (epsilon_r 4.5))
      (layer "B.Cu" (type "copper") (thickness 0.035))
      (copper_finish "ENIG") (dielectric_constraints no))
    (pad_to_mask_clearance 0.05)
    (tenting front))
  (footprint "X" (layer "F.Cu") (at 0 0) (solder_mask_margin 0.1)
    (pad "1" smd rect (at 0 0) (size 1 1) (layers "F.Cu" "F.Mask") (solder_mask_margin 0.02))
    (pad "2" smd rect (at 2 0) (size 1 1) (layers "F.Cu" "F.Mask"))
    (model "x.step" (opacity 0.4)))
  (via (at 1 1) (size 0.6) (drill 0.3) (layers "F.Cu" "B.Cu") (tenting (front no) (back yes)))
  (via (at 2 2) (size 0.6) (drill 0.3) (layers "F.Cu" "B.Cu"))
))B");
  EXPECT_EQ(board.Stack.CopperFinish, "ENIG");
  EXPECT_EQ(stackColour(board, "F.SilkS"), "Black");  // long names become the roles' own
  // The mask colour is kept exactly as written.
  EXPECT_EQ(stackColour(board, "F.Mask"), "#20202080");
  // Five stack-up layers: silkscreen, mask, two copper and the dielectric; copper_finish and
  // dielectric_constraints add none.
  ASSERT_EQ(board.Stack.Layers.size(), 5u);
  EXPECT_EQ(board.Stack.Layers[3].Material, "FR4");
  EXPECT_DOUBLE_EQ(board.Mask.PadClearance, 0.05);
  // (tenting front) tents vias on the front only.
  EXPECT_TRUE(board.Mask.TentViasFront);
  EXPECT_FALSE(board.Mask.TentViasBack);
  ASSERT_EQ(board.Parts.size(), 1u);
  const Part& part = board.Parts[0];
  // The footprint's own margin of 0.1 is kept apart from its pads' margins.
  EXPECT_TRUE(part.HasMaskMargin);
  EXPECT_DOUBLE_EQ(part.MaskMargin, 0.1);
  ASSERT_EQ(part.Pads.size(), 2u);
  EXPECT_TRUE(part.Pads[0].HasMaskMargin);
  EXPECT_DOUBLE_EQ(part.Pads[0].MaskMargin, 0.02);
  // Pad 2 has no solder_mask_margin of its own, and the footprint's 0.1 is not copied into it.
  EXPECT_FALSE(part.Pads[1].HasMaskMargin);
  ASSERT_EQ(part.Models.size(), 1u);
  // opacity is read from inside the model list.
  EXPECT_DOUBLE_EQ(part.Models[0].Opacity, 0.4);
  ASSERT_EQ(board.Vias.size(), 2u);
  // The first via's own tenting list overrides the board rule on each side it names.
  EXPECT_EQ(board.Vias[0].Front, Tenting::Open);
  EXPECT_EQ(board.Vias[0].Back, Tenting::Covered);
  // A via without a tenting list defers to the board's rule.
  EXPECT_EQ(board.Vias[1].Front, Tenting::FromBoard);
}

TEST(KicadBoardLooks, OlderBoardsSayOpenViasInTheirPlotSettings) {
  const Board board = read(R"B((kicad_pcb (version 20211014) (generator pcbnew)
  (layers (0 "F.Cu" signal) (31 "B.Cu" signal))
  (setup (pcbplotparams (layerselection 0x00010fc_ffffffff) (viasonmask true)))
))B");
  // With no tenting token at all, viasonmask true in the plot settings leaves vias open on both
  // sides.
  EXPECT_FALSE(board.Mask.TentViasFront);
  EXPECT_FALSE(board.Mask.TentViasBack);
}

}  // namespace
