// The KiCad board reader on small boards of our own, one per form of the
// file: KiCad 5 modules, both arc forms, every pad shape, zones, outlines,
// stack-up, renumbered layers and tokens that later versions add.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "kicad/KicadBoardReader.h"

namespace {

using namespace kicad;
using namespace pcb;

// Records the reader's message as a failure when a board is refused, but still returns Data so
// later expectations show what was read.
Board read(const std::string& text) {
  ReadResult result = readBoard(text);
  EXPECT_TRUE(result.Ok) << result.Message;
  return std::move(result.Data);
}

// Compares within 1e-9 rather than exactly, since arc points and unit conversions come out of
// floating-point arithmetic.
void expectPoint(const Point& p, double x, double y) {
  EXPECT_NEAR(p.X, x, 1e-9);
  EXPECT_NEAR(p.Y, y, 1e-9);
}

// A KiCad 5 board: module instead of footprint, unquoted names, an fp_arc given by centre, start
// and sweep, an oval drill with an offset, wildcard pad layers, and a hidden model whose offset
// sits in an at list.
const char* const KiCad5Module = R"((kicad_pcb (version 20171130) (host pcbnew 5.1.9)
  (general (thickness 1.2) (modules 1))
  (layers (0 F.Cu signal) (31 B.Cu signal) (44 Edge.Cuts user))
  (net 0 "") (net 1 GND)
  (module Resistors:R_0805 (layer F.Cu) (tedit 5F0) (tstamp 5F1) (at 10 20 90)
    (fp_text reference R7 (at 0 -1.5 90) (layer F.SilkS) (effects (font (size 1 1) (thickness 0.15))))
    (fp_text value 4k7 (at 0 1.5 90) (layer F.Fab))
    (fp_arc (start 0 0) (end 1 0) (angle 90) (layer F.SilkS) (width 0.12))
    (pad 1 thru_hole oval (at -1 0 90) (size 1.2 2) (drill oval 0.6 1.1 (offset 0.1 0)) (layers *.Cu *.Mask) (net 1 GND))
    (model Resistors.3dshapes/R_0805.wrl hide
      (at (xyz 0.1 0 0)) (scale (xyz 1 1 1)) (rotate (xyz 0 0 90))))
))";

TEST(KicadBoardReader, KiCad5Module) {
  const Board board = read(KiCad5Module);
  EXPECT_EQ(board.Version, 20171130);
  // The board thickness comes from the general list.
  EXPECT_DOUBLE_EQ(board.Thickness, 1.2);
  ASSERT_EQ(board.Parts.size(), 1u);
  const Part& f = board.Parts[0];
  EXPECT_EQ(f.Name, "Resistors:R_0805");
  EXPECT_EQ(f.Reference, "R7");
  EXPECT_EQ(f.Value, "4k7");
  expectPoint(f.At, 10, 20);
  EXPECT_DOUBLE_EQ(f.Angle, 90);
  ASSERT_EQ(f.Pads.size(), 1u);
  const Pad& pad = f.Pads[0];
  EXPECT_EQ(pad.Number, "1");
  EXPECT_EQ(pad.Type, Pad::ThroughHole);
  EXPECT_EQ(pad.Shape, Pad::Oval);
  // drill oval 0.6 1.1 sets DrillOval and both drill sizes; the nested offset list fills
  // DrillOffset.
  EXPECT_TRUE(pad.DrillOval);
  expectPoint(pad.Drill, 0.6, 1.1);
  expectPoint(pad.DrillOffset, 0.1, 0);
  // *.Cu and *.Mask expand to both copper and both mask layers of this two-copper board.
  EXPECT_EQ(pad.Layers, layerBit(FrontCopper) | layerBit(BackCopper) | layerBit(FrontMask) | layerBit(BackMask));
  EXPECT_EQ(pad.Net, "GND");
  ASSERT_EQ(f.Models.size(), 1u);
  EXPECT_TRUE(f.Models[0].Hidden);
  // 0.1 inch times 25.4 gives 2.54 millimetres.
  EXPECT_NEAR(f.Models[0].Offset.X, 2.54, 1e-9);  // inches in KiCad 5
  EXPECT_DOUBLE_EQ(f.Models[0].Rotate.Z, 90);
  // Older arc: centre (0,0), from (1,0), sweeping 90 degrees.
  ASSERT_EQ(f.Shapes.size(), 1u);
  const Shape& arc = f.Shapes[0];
  EXPECT_EQ(arc.Type, Shape::Arc);
  EXPECT_EQ(arc.Layer, FrontSilk);
  // In this form the list named start is the centre and end is the arc's first point; turning
  // (1,0) by 90 degrees about (0,0) gives the end (0,1), and the mid lies at 45 degrees on radius
  // 1.
  expectPoint(arc.Start, 1, 0);
  expectPoint(arc.End, 0, 1);
  expectPoint(arc.Mid, std::sqrt(0.5), std::sqrt(0.5));
}

// One footprint on the back copper holding a pad of every shape, a custom pad with three
// primitives, an unnumbered non-plated hole, a pad whose net is given by code alone, and a connect
// pad on F&B.Cu.
const char* const PadShapes = R"((kicad_pcb (version 20221018) (generator pcbnew)
  (layers (0 "F.Cu" signal) (1 "In1.Cu" signal) (2 "In2.Cu" signal) (31 "B.Cu" signal))
  (net 0 "") (net 3 "VCC")
  (footprint "Lib:Pads" (layer "B.Cu") (at 1 2 180)
    (property "Reference" "U3") (property "Value" "chip") (property "MPN" "X-1")
    (attr smd)
    (pad "1" smd circle (at 0 0) (size 1 1) (layers "B.Cu" "B.Mask"))
    (pad "2" smd rect (at 1 0 45) (size 1 2) (layers "B.Cu"))
    (pad "3" smd roundrect (at 2 0) (size 1 2) (layers "B.Cu") (roundrect_rratio 0.25))
    (pad "4" smd roundrect (at 3 0) (size 1 2) (layers "B.Cu") (roundrect_rratio 0)
      (chamfer_ratio 0.2) (chamfer top_left bottom_right))
    (pad "5" smd trapezoid (at 4 0) (size 1 2) (rect_delta 0.3 0) (layers "B.Cu"))
    (pad "6" smd custom (at 5 0) (size 0.5 0.5) (layers "B.Cu") (net 3 "VCC")
      (options (clearance outline) (anchor rect))
      (primitives
        (gr_poly (pts (xy 0 0) (xy 1 0) (xy 1 1)) (width 0))
        (gr_circle (center 0 0) (end 0.5 0) (width 0.1) (fill yes))
        (gr_line (start 0 0) (end 2 0) (width 0.2))))
    (pad "" np_thru_hole circle (at 6 0) (size 2 2) (drill 2) (layers "*.Cu" "*.Mask"))
    (pad "7" thru_hole circle (at 7 0) (size 2 2) (drill 1) (layers "*.Cu") (net 3))
    (pad "8" connect circle (at 8 0) (size 1 1) (layers "F&B.Cu")))
))";

TEST(KicadBoardReader, EveryPadShape) {
  const Board board = read(PadShapes);
  ASSERT_EQ(board.Parts.size(), 1u);
  const Part& f = board.Parts[0];
  // Placed on B.Cu, the part takes the back copper layer.
  EXPECT_EQ(f.Layer, BackCopper);
  EXPECT_TRUE(f.Smd);
  EXPECT_EQ(f.Reference, "U3");
  EXPECT_EQ(f.Value, "chip");
  // Properties keeps every property list in file order, Reference and Value included, so the MPN
  // is third.
  ASSERT_EQ(f.Properties.size(), 3u);
  EXPECT_EQ(f.Properties[2].Value, "X-1");
  ASSERT_EQ(f.Pads.size(), 9u);
  // Pads stay in file order, so index i is the pad written i-th.
  const Pad* p = f.Pads.data();
  EXPECT_EQ(p[0].Shape, Pad::Circle);
  EXPECT_EQ(p[0].Layers, layerBit(BackCopper) | layerBit(BackMask));
  EXPECT_EQ(p[1].Shape, Pad::Rect);
  // The third number of a pad's at list is its angle.
  EXPECT_DOUBLE_EQ(p[1].Angle, 45);
  EXPECT_EQ(p[2].Shape, Pad::RoundRect);
  EXPECT_DOUBLE_EQ(p[2].RoundRatio, 0.25);
  EXPECT_DOUBLE_EQ(p[3].ChamferRatio, 0.2);
  // The named chamfer corners combine as bit flags, and a round ratio of 0 still keeps them.
  EXPECT_EQ(p[3].Chamfered, unsigned(Pad::TopLeft | Pad::BottomRight));
  EXPECT_EQ(p[4].Shape, Pad::Trapezoid);
  // rect_delta gives the trapezoid's delta.
  expectPoint(p[4].Delta, 0.3, 0);
  EXPECT_EQ(p[5].Shape, Pad::Custom);
  // anchor rect in the options list sets the custom pad's anchor shape.
  EXPECT_EQ(p[5].Anchor, Pad::Rect);
  EXPECT_EQ(p[5].Net, "VCC");
  ASSERT_EQ(p[5].Primitives.size(), 3u);
  EXPECT_EQ(p[5].Primitives[0].Type, Shape::Polygon);
  // The gr_poly has no fill token and width 0 yet reads as filled; the circle is filled by (fill
  // yes), and the line stays unfilled.
  EXPECT_TRUE(p[5].Primitives[0].Filled);
  EXPECT_EQ(p[5].Primitives[0].Points.size(), 3u);
  EXPECT_EQ(p[5].Primitives[1].Type, Shape::Circle);
  EXPECT_TRUE(p[5].Primitives[1].Filled);
  EXPECT_FALSE(p[5].Primitives[2].Filled);
  EXPECT_EQ(p[6].Number, "");
  // np_thru_hole with an empty number reads as a non-plated pad.
  EXPECT_EQ(p[6].Type, Pad::NonPlated);
  // "*.Cu" stands for the board's four copper layers only.
  EXPECT_EQ(p[6].Layers & AllCopper, layerBit(0) | layerBit(1) | layerBit(2) | layerBit(31));
  EXPECT_EQ(p[7].Net, "VCC");  // net by code
  EXPECT_EQ(p[8].Type, Pad::Connect);
  // F&B.Cu covers front and back copper and nothing else.
  EXPECT_EQ(p[8].Layers, layerBit(FrontCopper) | layerBit(BackCopper));
}

// KiCad 9 numbers B.Cu 2 and In1.Cu 4; objects name their layers.
const char* const KiCad9Board = R"((kicad_pcb
	(version 20241229)
	(generator "pcbnew")
	(generator_version "9.0")
	(general
		(thickness 1.58)
		(legacy_teardrops no)
	)
	(layers
		(0 "F.Cu" signal)
		(4 "In1.Cu" signal "GND")
		(2 "B.Cu" signal)
		(5 "F.SilkS" user "F.Silkscreen")
		(25 "Edge.Cuts" user)
	)
	(setup
		(stackup
			(layer "F.SilkS" (type "Top Silk Screen"))
			(layer "F.Mask" (type "Top Solder Mask") (color "#1A2B3CFF") (thickness 0.01))
			(layer "F.Cu" (type "copper") (thickness 0.035))
			(layer "dielectric 1" (type "prepreg") (thickness 0.2) (material "FR4"))
			(copper_finish "ENIG")
		)
		(tenting front back)
		(future_setting (deeply (nested (thing 1))))
	)
	(net 0 "")
	(net 1 "GND")
	(segment
		(start 0 0)
		(end 1 1)
		(width 0.25)
		(layer "In1.Cu")
		(net 1)
		(uuid "a")
	)
	(arc
		(start 0 0)
		(mid 1 1)
		(end 2 0)
		(width 0.2)
		(layer "B.Cu")
		(net 1)
	)
	(via blind
		(at 5 5)
		(size 0.6)
		(drill 0.3)
		(layers "F.Cu" "In1.Cu")
		(net 1)
		(padstack (mode normal))
	)
	(via micro (at 6 6) (size 0.3) (drill 0.1) (layers "F.Cu" "In1.Cu"))
	(via (at 7 7) (size 0.8) (drill 0.4) (layers "F.Cu" "B.Cu") (tenting (front yes)))
	(generated (type tuning_pattern) (base_line (pts (xy 0 0))))
	(gr_text_box "note" (start 0 0) (end 1 1) (render_cache "x" 0 (polygon (pts (xy 0 0)))))
	(embedded_fonts no)
	(some_future_token with (lists "and" strings) 1.5)
)
)";

TEST(KicadBoardReader, LayersByNameStackupAndTracks) {
  const Board board = read(KiCad9Board);
  EXPECT_EQ(board.Version, 20241229);
  EXPECT_EQ(board.Generator, "pcbnew");
  EXPECT_DOUBLE_EQ(board.Thickness, 1.58);
  EXPECT_EQ(stackColour(board, "F.Mask"), "#1A2B3CFF");
  // Four stack-up layers; copper_finish is not one of them, and index 3 is the prepreg.
  ASSERT_EQ(board.Stack.Layers.size(), 4u);
  EXPECT_DOUBLE_EQ(board.Stack.Layers[3].Thickness, 0.2);
  // Copper bits use the reader's own layer numbers: In1.Cu, numbered 4 in the file, sets bit 1,
  // and B.Cu, numbered 2, sets the BackCopper bit.
  EXPECT_EQ(board.Copper, layerBit(FrontCopper) | layerBit(1) | layerBit(BackCopper));
  ASSERT_EQ(board.Layers.size(), 5u);
  // Layers keeps file order; the second entry is In1.Cu, with Id the reader's number 1, Ordinal
  // the file's 4 and UserName the table's last word.
  EXPECT_EQ(board.Layers[1].Id, 1);
  EXPECT_EQ(board.Layers[1].Ordinal, 4);
  EXPECT_EQ(board.Layers[1].UserName, "GND");
  ASSERT_EQ(board.Tracks.size(), 1u);
  // A track on In1.Cu gets Id 1, not the file's ordinal.
  EXPECT_EQ(board.Tracks[0].Layer, 1);
  // (net 1) alone resolves to the net's name through the net table.
  EXPECT_EQ(board.Tracks[0].Net, "GND");
  ASSERT_EQ(board.Arcs.size(), 1u);
  EXPECT_EQ(board.Arcs[0].Layer, BackCopper);
  // The newer arc form gives its mid directly.
  expectPoint(board.Arcs[0].Mid, 1, 1);
  ASSERT_EQ(board.Vias.size(), 3u);
  EXPECT_EQ(board.Vias[0].Type, Via::Blind);
  // The blind via's To is the second layer it names, In1.Cu, as Id 1.
  EXPECT_EQ(board.Vias[0].To, 1);
  EXPECT_EQ(board.Vias[1].Type, Via::Micro);
  // No type word means a through via; its tenting sub-list does not change that.
  EXPECT_EQ(board.Vias[2].Type, Via::Through);
  EXPECT_DOUBLE_EQ(board.Vias[2].Drill, 0.4);
  // generated, gr_text_box, embedded_fonts and the unknown tokens, nested or not, add no zones or
  // shapes and do not stop the read.
  EXPECT_TRUE(board.Zones.empty());
  EXPECT_TRUE(board.Shapes.empty());
}

// KiCad 5 wrote a renamed copper layer's own name into the layer table and
// every item; only its number says which layer it is.
const char* const KiCad5RenamedLayers = R"((kicad_pcb (version 20171130) (host pcbnew 5.1.9)
  (layers (0 Top signal) (1 GND power) (2 C1F mixed) (31 Bottom signal) (37 F.SilkS user) (44 Edge.Cuts user))
  (net 0 "") (net 1 GND)
  (module R_0805 (layer Bottom) (at 1 2)
    (fp_text reference R1 (at 0 0) (layer B.SilkS))
    (fp_text value 1k (at 0 0) (layer B.Fab))
    (pad 1 smd rect (at 0 0) (size 1 1) (layers Bottom B.Paste B.Mask))
    (pad 2 thru_hole circle (at 2 0) (size 1.5 1.5) (drill 0.8) (layers *.Cu *.Mask)))
  (segment (start 0 0) (end 1 0) (width 0.25) (layer Top) (net 1))
  (segment (start 0 0) (end 1 0) (width 0.25) (layer C1F) (net 1))
  (via (at 3 3) (size 0.8) (drill 0.4) (layers Top Bottom) (net 1))
  (zone (net 1) (net_name GND) (layer GND) (polygon (pts (xy 0 0) (xy 5 0) (xy 5 5)))
    (filled_polygon (pts (xy 0 0) (xy 5 0) (xy 5 5))))
))";

TEST(KicadBoardReader, KiCad5RenamedCopperLayersByTheirNumber) {
  const Board board = read(KiCad5RenamedLayers);
  // Copper comes from the numbers 0, 1, 2 and 31 in the layer table, whatever names they carry.
  EXPECT_EQ(board.Copper, layerBit(FrontCopper) | layerBit(1) | layerBit(2) | layerBit(BackCopper));
  ASSERT_EQ(board.Layers.size(), 6u);
  EXPECT_EQ(board.Layers[0].Id, FrontCopper);
  // The canonical name is rebuilt from the number, and the name written in the file moves to
  // UserName.
  EXPECT_EQ(board.Layers[0].Name, "F.Cu");
  EXPECT_EQ(board.Layers[0].UserName, "Top");
  // Number 2 becomes In2.Cu although the file calls it C1F.
  EXPECT_EQ(board.Layers[2].Name, "In2.Cu");
  EXPECT_EQ(board.Layers[2].UserName, "C1F");
  // Index 3 is the entry numbered 31, still in file order.
  EXPECT_EQ(board.Layers[3].Id, BackCopper);
  ASSERT_EQ(board.Tracks.size(), 2u);
  EXPECT_EQ(board.Tracks[0].Layer, FrontCopper);
  // An item naming C1F lands on layer 2 through that name's number.
  EXPECT_EQ(board.Tracks[1].Layer, 2);
  ASSERT_EQ(board.Vias.size(), 1u);
  // Via layers Top and Bottom resolve to front and back copper.
  EXPECT_EQ(board.Vias[0].From, FrontCopper);
  EXPECT_EQ(board.Vias[0].To, BackCopper);
  ASSERT_EQ(board.Parts.size(), 1u);
  EXPECT_EQ(board.Parts[0].Layer, BackCopper);
  ASSERT_EQ(board.Parts[0].Pads.size(), 2u);
  // Bottom in the pad's layer list gives back copper alone among the copper bits.
  EXPECT_EQ(board.Parts[0].Pads[0].Layers & AllCopper, layerBit(BackCopper));
  // *.Cu covers all four copper layers of this board, the same set as Copper.
  EXPECT_EQ(board.Parts[0].Pads[1].Layers & AllCopper, board.Copper);
  ASSERT_EQ(board.Zones.size(), 1u);
  // A zone on the layer named GND lands on layer 1.
  EXPECT_EQ(board.Zones[0].Layers, layerBit(1));
  ASSERT_EQ(board.Zones[0].Fills.size(), 1u);
  // The fill has no layer of its own and takes the zone's.
  EXPECT_EQ(board.Zones[0].Fills[0].Layer, 1);
}

// KiCad 6 and later name layers canonically and keep the user's name apart;
// an item naming the user's name still finds its layer.
TEST(KicadBoardReader, UserLayerNamesAreAliases) {
  const Board board = read(R"((kicad_pcb (version 20221018)
    (layers (0 "F.Cu" signal "Top") (31 "B.Cu" signal "Bottom"))
    (segment (start 0 0) (end 1 0) (width 0.2) (layer "Bottom"))
    (segment (start 0 0) (end 1 0) (width 0.2) (layer "F.Cu"))))");
  ASSERT_EQ(board.Tracks.size(), 2u);
  // Bottom is B.Cu's user name and still resolves to back copper.
  EXPECT_EQ(board.Tracks[0].Layer, BackCopper);
  EXPECT_EQ(board.Tracks[1].Layer, FrontCopper);
  EXPECT_EQ(board.Layers[0].UserName, "Top");
}

// A stack-up layer split into sub-layers counts all of them.
TEST(KicadBoardReader, SubLayersAddTheirThicknesses) {
  const Board board = read(R"((kicad_pcb (version 20221018)
    (layers (0 "F.Cu" signal) (31 "B.Cu" signal))
    (setup (stackup
      (layer "F.Cu" (type "copper") (thickness 0.035))
      (layer "dielectric 1" (type "core") (thickness 1 locked) (material "FR4") (epsilon_r 4.5)
        addsublayer (thickness 0.5) (material "FR4")
        addsublayer (thickness 1.52) (material "FR4"))
      (layer "B.Cu" (type "copper") (thickness 0.035))))))");
  ASSERT_EQ(board.Stack.Layers.size(), 3u);
  // 1 + 0.5 + 1.52 = 3.02: each addsublayer's thickness is added to the layer's own, and the
  // locked word after the first thickness is passed over.
  EXPECT_NEAR(board.Stack.Layers[1].Thickness, 3.02, 1e-9);
}

// Board graphics of each kind on several layers, and two zones: one on F&B.Cu with an outline, a
// hole outline and a fill per layer, and one keepout.
const char* const OutlineAndZones = R"((kicad_pcb (version 20221018) (generator pcbnew)
  (layers (0 "F.Cu" signal) (31 "B.Cu" signal) (44 "Edge.Cuts" user) (37 "F.SilkS" user))
  (gr_line (start 0 0) (end 10 0) (stroke (width 0.1) (type solid)) (layer "Edge.Cuts"))
  (gr_arc (start 10 0) (mid 12 2) (end 10 4) (layer "Edge.Cuts") (width 0.1))
  (gr_arc (start 5 5) (end 6 5) (angle -180) (layer "Edge.Cuts") (width 0.1))
  (gr_circle (center 5 2) (end 5.5 2) (layer "Edge.Cuts") (width 0.1) (fill none))
  (gr_rect (start 1 1) (end 2 3) (layer "F.SilkS") (width 0.1) (fill solid))
  (gr_poly (pts (xy 0 0) (xy 1 0) (arc (start 1 0) (mid 1.5 0.5) (end 1 1)) (xy 0 1)) (layer "F.Cu") (width 0))
  (gr_curve (pts (xy 0 4) (xy 1 5) (xy 2 5) (xy 3 4)) (layer "Edge.Cuts") (width 0.1))
  (gr_line (start 0 0) (end 1 1) (layer "User.7") (width 0.1))
  (zone (net 0) (net_name "") (layers "F&B.Cu") (name "ring")
    (polygon (pts (xy 0 0) (xy 10 0) (xy 10 10) (xy 0 10)))
    (polygon (pts (xy 4 4) (xy 6 4) (xy 6 6) (xy 4 6)))
    (filled_polygon (layer "F.Cu") (island) (pts (xy 0 0) (xy 10 0) (xy 10 10) (xy 0 10) (xy 0 4) (xy 4 4) (xy 4 6) (xy 6 6) (xy 6 4) (xy 4 4) (xy 0 4)))
    (filled_polygon (layer "B.Cu") (pts (xy 0 0) (xy 1 0) (xy 1 1))))
  (zone (net 0) (layer "F.Cu") (keepout (tracks not_allowed)) (polygon (pts (xy 0 0) (xy 1 0) (xy 1 1))))
))";

TEST(KicadBoardReader, GraphicsAndZones) {
  const Board board = read(OutlineAndZones);
  // Each of the eight gr_ items becomes one shape in file order; zones go to their own list.
  ASSERT_EQ(board.Shapes.size(), 8u);
  const Shape* s = board.Shapes.data();
  EXPECT_EQ(s[0].Type, Shape::Line);
  EXPECT_EQ(s[0].Layer, EdgeCuts);
  EXPECT_DOUBLE_EQ(s[0].Width, 0.1);
  EXPECT_EQ(s[1].Type, Shape::Arc);
  // The newer arc form keeps the written mid.
  expectPoint(s[1].Mid, 12, 2);
  // Older arc form, negative sweep: centre (5,5) from (6,5) half way round.
  expectPoint(s[2].Start, 6, 5);
  // From (6,5) about (5,5), turning 180 degrees backwards ends at (4,5), and the halfway point at
  // -90 degrees is (5,4).
  expectPoint(s[2].End, 4, 5);
  expectPoint(s[2].Mid, 5, 4);
  EXPECT_EQ(s[3].Type, Shape::Circle);
  // For a circle, Start holds the centre.
  expectPoint(s[3].Start, 5, 2);
  // (fill none) leaves the circle unfilled, while the rect's (fill solid) fills it.
  EXPECT_FALSE(s[3].Filled);
  EXPECT_EQ(s[4].Type, Shape::Rect);
  EXPECT_EQ(s[4].Layer, FrontSilk);
  EXPECT_TRUE(s[4].Filled);
  EXPECT_EQ(s[5].Type, Shape::Polygon);
  ASSERT_GT(s[5].Points.size(), 5u);  // the arc adds points between (1,0) and (1,1)
  // Points stay in order, so the last written xy, (0,1), closes the outline after the arc's
  // points.
  expectPoint(s[5].Points.back(), 0, 1);
  EXPECT_EQ(s[6].Type, Shape::Curve);
  // A curve keeps its four control points as written.
  EXPECT_EQ(s[6].Points.size(), 4u);
  // A user layer with no role of its own, such as User.7, maps to UserOther.
  EXPECT_EQ(s[7].Layer, UserOther);

  ASSERT_EQ(board.Zones.size(), 2u);
  const Zone& ring = board.Zones[0];
  EXPECT_EQ(ring.Layers, layerBit(FrontCopper) | layerBit(BackCopper));
  EXPECT_FALSE(ring.RuleArea);
  // Each polygon list stays a separate outline, here the outer square and the inner square.
  ASSERT_EQ(ring.Outlines.size(), 2u);
  ASSERT_EQ(ring.Fills.size(), 2u);
  EXPECT_EQ(ring.Fills[0].Layer, FrontCopper);
  // The front fill keeps all eleven written points, the cut to the hole included, and (island)
  // does not drop it.
  EXPECT_EQ(ring.Fills[0].Points.size(), 11u);
  EXPECT_EQ(ring.Fills[1].Layer, BackCopper);
  // A keepout list makes the second zone a rule area.
  EXPECT_TRUE(board.Zones[1].RuleArea);
  EXPECT_EQ(board.Zones[1].Layers, layerBit(FrontCopper));
}

// A KiCad 5 zone names its single layer once; its fills carry none.
TEST(KicadBoardReader, KiCad5ZoneFillTakesTheZoneLayer) {
  const Board board = read(R"((kicad_pcb (version 20171130)
    (layers (0 F.Cu signal) (31 B.Cu signal))
    (zone (net 0) (net_name "") (layer B.Cu) (tstamp 0) (hatch edge 0.5)
      (polygon (pts (xy 0 0) (xy 1 0) (xy 1 1)))
      (filled_polygon (pts (xy 0 0) (xy 1 0) (xy 1 1))))))");
  ASSERT_EQ(board.Zones.size(), 1u);
  ASSERT_EQ(board.Zones[0].Fills.size(), 1u);
  // The B.Cu written once on the zone is given to its layerless fill.
  EXPECT_EQ(board.Zones[0].Fills[0].Layer, BackCopper);
}

TEST(KicadBoardReader, ModelEntries) {
  const Board board = read(R"((kicad_pcb (version 20240108)
    (footprint "L:F" (layer "F.Cu") (at 0 0)
      (model "${KICAD8_3DMODEL_DIR}/a.step" (offset (xyz 1 2 3)) (scale (xyz 2 2 2)) (rotate (xyz -90 0 0)))
      (model "b.wrl" (hide yes) (opacity 0.5))
      (model "c.wrl" (hide no)))))");
  ASSERT_EQ(board.Parts.size(), 1u);
  const std::vector<ModelEntry>& models = board.Parts[0].Models;
  ASSERT_EQ(models.size(), 3u);
  // The path keeps its ${...} variable unexpanded.
  EXPECT_EQ(models[0].Path, "${KICAD8_3DMODEL_DIR}/a.step");
  // In this form the offset list is taken as written, so 3 stays 3, unlike the KiCad 5 at list in
  // inches.
  EXPECT_DOUBLE_EQ(models[0].Offset.Z, 3);
  EXPECT_DOUBLE_EQ(models[0].Scale.Y, 2);
  EXPECT_DOUBLE_EQ(models[0].Rotate.X, -90);
  // No hide token and (hide no) both leave a model shown; only (hide yes) hides it.
  EXPECT_FALSE(models[0].Hidden);
  EXPECT_TRUE(models[1].Hidden);
  EXPECT_FALSE(models[2].Hidden);
}

// One refused file: the case's name, the text, the line the error must name, and a phrase its
// message must contain.
struct BadBoard {
  const char* Name;
  std::string Text;
  size_t Line;
  const char* Why;
};

// googletest prints parameters through PrintTo, so a failing case shows its name instead of the
// struct's bytes.
void PrintTo(const BadBoard& bad, std::ostream* out) { *out << bad.Name; }

class KicadBoardReaderRefuses : public testing::TestWithParam<BadBoard> {};

TEST_P(KicadBoardReaderRefuses, WithLineAndReason) {
  const BadBoard& bad = GetParam();
  const ReadResult result = readBoard(bad.Text);
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Line, bad.Line) << result.Message;
  EXPECT_NE(result.Message.find(bad.Why), std::string::npos) << result.Message;
  // rfind from position 0 can match only at the start, so the message must begin with "line N: ".
  EXPECT_EQ(result.Message.rfind("line " + std::to_string(bad.Line) + ": ", 0), 0u) << result.Message;
  // A refused read leaves Data with no parts and no tracks, however far it got.
  EXPECT_TRUE(result.Data.Parts.empty());
  EXPECT_TRUE(result.Data.Tracks.empty());
}

const std::string Head = "(kicad_pcb (version 20221018)\n(layers (0 \"F.Cu\" signal) (31 \"B.Cu\" signal))\n";

INSTANTIATE_TEST_SUITE_P(
    Files, KicadBoardReaderRefuses,
    testing::Values(
        BadBoard{"NotABoard", "(kicad_sch (version 1))", 1, "not a KiCad board"},
        BadBoard{"Unbalanced", Head + "(segment (start 0 0)\n", 3, "not closed"},
        BadBoard{"UnterminatedString", Head + "(net 1 \"GND)\n)", 3, "unterminated"},
        BadBoard{"DeepNesting", Head + std::string(20000, '(') + "\n)", 3, "not closed"},
        BadBoard{"HugeNumber", Head + "(segment (start 1e400 0) (end 0 0) (layer \"F.Cu\"))\n)", 3, "out of range"},
        BadBoard{"BigNumber", Head + "\n(via (at 0 0) (size 12345678901234567890) (layers \"F.Cu\" \"B.Cu\"))\n)", 4,
                 "out of range"},
        BadBoard{"NaN", Head + "(gr_line (start nan 0) (end 1 1) (layer \"Edge.Cuts\"))\n)", 3, "out of range"},
        BadBoard{"Infinity", Head + "(arc (start 0 0) (mid inf 1) (end 2 0) (layer \"F.Cu\"))\n)", 3, "out of range"},
        BadBoard{"NotANumber", Head + "(segment (start 0 x1) (end 0 0) (layer \"F.Cu\"))\n)", 3, "expected a number"},
        BadBoard{"BinaryJunk", Head + "(segment \x01\x02\x03)\n)", 3, "control character"},
        BadBoard{"TrackOnUnknownLayer", Head + "(segment (start 0 0) (end 1 1) (width 0.2)\n (layer \"In3.Cu\"))\n)", 4,
                 "unknown copper layer 'In3.Cu'"},
        BadBoard{"TrackOnSilk", Head + "(segment (start 0 0) (end 1 1) (layer \"F.SilkS\"))\n)", 3,
                 "unknown copper layer"},
        BadBoard{"ViaLayerMissing", Head + "(via (at 0 0) (layers \"F.Cu\"))\n)", 3, "lacks a value"},
        BadBoard{"EmptyAt", Head + "(footprint \"x\" (at))\n)", 3, "lacks a value"},
        BadBoard{"BadPadType", Head + "(footprint \"x\"\n (pad 1 drilled circle (at 0 0)))\n)", 4,
                 "unknown pad type"},
        BadBoard{"CurveOfThree", Head + "(gr_curve (pts (xy 0 0) (xy 1 1) (xy 2 2)))\n)", 3, "four points"},
        BadBoard{"EmptyList", Head + "()\n(footprint)\n)", 4, "lacks a value"}),
    [](const testing::TestParamInfo<BadBoard>& info) { return std::string(info.param.Name); });

// The whole reader on every byte-prefix of a board: each is refused or read,
// never a crash (the sanitizer build checks every access).
// Every number reads as the nearest double, as the C library reads it:
// written decimals of every length, signs, exponents and edge cases.
TEST(KicadBoardReader, NumbersReadAsTheNearestDouble) {
  // Fixed cases cover signs, a trailing or leading point, exponents, and more digits than a double
  // holds.
  std::vector<std::string> numbers = {"0", "-0", "+3", "5.", ".5", "-.25", "1e3", "2.5E-2", "123456789.12345",
                                      "999999999", "0.000000000000000000001", "0.1234567890123456789",
                                      "-1.000000000000001", "12345678.9012345678"};
  // A fixed seed makes the 64-bit linear congruential sequence, and so every generated number, the
  // same on each run.
  uint64_t state = 12345;
  for (int i = 0; i < 2000; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The top four bits give 0 to 15, and % 9 keeps 0 to 8 decimals.
    const int decimals = static_cast<int>(state >> 60) % 9;
    char text[64];
    // state >> 24 leaves 40 bits, at most about 1.1e12; divided by 1e6 and lowered by 5e5 that
    // spans about -500000 to 599511, well inside the 64-byte buffer.
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(state >> 24) / 1e6 - 5e5);
    numbers.push_back(text);
  }
  std::string board = "(kicad_pcb";
  // Each number becomes a via's x, so the read values line up with numbers by index.
  for (const std::string& n : numbers) board += " (via (at " + n + " 0) (size 1) (drill 0.5) (layers F.Cu B.Cu))";
  board += ")";
  // Ok is not checked here; only the vias in Data are compared.
  const Board read = readBoard(board).Data;
  ASSERT_EQ(read.Vias.size(), numbers.size());
  // EXPECT_EQ demands the very double strtod gives, not one within a tolerance.
  for (size_t i = 0; i < numbers.size(); ++i)
    EXPECT_EQ(read.Vias[i].At.X, std::strtod(numbers[i].c_str(), nullptr)) << numbers[i];
}

TEST(KicadBoardReader, EveryTruncationIsRefusedCleanly) {
  const std::string text = PadShapes;
  size_t refused = 0;
  for (size_t n = 0; n < text.size(); ++n)
    refused += !readBoard(std::string_view(text.data(), n)).Ok;
  // The count must equal the number of prefixes: every cut, even one ending just before the last
  // closing bracket, is refused.
  EXPECT_EQ(refused, text.size());
}

}  // namespace
