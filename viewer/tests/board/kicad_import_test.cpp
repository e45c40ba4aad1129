// KiCad boards mapped onto the viewer's board objects, and opened through
// the board document: elements, pads and lands in board units with y up,
// signals by net, copper layers, the outline from Edge.Cuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "board/CXMLWorld.h"
#include "board/KicadBoardImport.h"
#include "board/KicadBoardUnits.h"
#include "drawing/BoardDocument.h"
#include "kicad/KicadBoardReader.h"
#include "testing/ScratchDirectory.h"

namespace {

const char* const Fixture = R"((kicad_pcb (version 20221018) (generator pcbnew)
  (layers (0 "F.Cu" signal) (1 "In1.Cu" signal) (2 "In2.Cu" signal) (31 "B.Cu" signal) (44 "Edge.Cuts" user))
  (net 0 "") (net 1 "GND") (net 2 "VCC")
  (gr_rect (start 0 0) (end 50 30) (layer "Edge.Cuts") (width 0.1))
  (footprint "Lib:R" (layer "F.Cu") (at 10 5 90)
    (property "Reference" "R1") (property "Value" "10k")
    (pad "1" smd rect (at 1 0 90) (size 1 2) (layers "F.Cu"))
    (pad "2" thru_hole oval (at -1 0 90) (size 1 2) (drill 0.8) (layers "*.Cu"))
    (pad "" np_thru_hole circle (at 0 3) (size 3 3) (drill 3) (layers "*.Cu")))
  (footprint "Lib:Hole" (layer "B.Cu") (at 40 20)
    (fp_text reference "H1" (at 0 0)) (fp_text value "M3" (at 0 0))
    (fp_circle (center 0 0) (end 1.5 0) (layer "Edge.Cuts") (width 0.05)))
  (segment (start 1 1) (end 2 1) (width 0.2) (layer "F.Cu") (net 1))
  (segment (start 1 2) (end 2 2) (width 0.2) (layer "In2.Cu") (net 1))
  (segment (start 1 3) (end 2 3) (width 0.2) (layer "B.Cu") (net 2))
  (arc (start 0 0) (mid 1 1) (end 2 0) (width 0.2) (layer "F.Cu") (net 2))
  (via (at 5 6) (size 0.8) (drill 0.4) (layers "F.Cu" "B.Cu") (net 1))
))";

CXMLWorld* build(const std::string& text) {
  const kicad::ReadResult result = kicad::readBoard(text);
  EXPECT_TRUE(result.Ok) << result.Message;
  return buildKicadWorld(result.Data);
}

TEST(KicadImport, ElementsPadsAndLands) {
  std::unique_ptr<CXMLWorld> world(build(Fixture));
  const CXMLBoard& board = *world->Board;
  ASSERT_EQ(board.Elements.count(), 2u);
  const CXMLElement& r1 = *board.Elements.get(0);
  EXPECT_STREQ(r1.Name, "R1");
  EXPECT_STREQ(r1.Value, "10k");
  EXPECT_STREQ(r1.Package->Name, "Lib:R");
  EXPECT_EQ(r1.X, 100000);
  EXPECT_EQ(r1.Y, -50000);  // y turns upwards
  EXPECT_DOUBLE_EQ(r1.Angle, 90);
  EXPECT_EQ(r1.Mirror, 0);
  ASSERT_EQ(r1.Package->Smds.count(), 1u);
  const CXMLSmd& land = *r1.Package->Smds.get(0);
  // (1,0) turned 90 degrees counter-clockwise on the screen is (0,-1) in
  // KiCad's y-down frame: board (10,4) mm.
  EXPECT_EQ(land.X, 100000);
  EXPECT_EQ(land.Y, -40000);
  EXPECT_EQ(land.DX, 10000);
  EXPECT_EQ(land.DY, 20000);
  EXPECT_DOUBLE_EQ(land.Angle, 90);
  ASSERT_EQ(r1.Package->Pads.count(), 1u);  // the non-plated hole is no pad
  const CXMLPad& pad = *r1.Package->Pads.get(0);
  EXPECT_EQ(pad.X, 100000);
  EXPECT_EQ(pad.Y, -60000);
  EXPECT_EQ(pad.Drill, 8000);
  EXPECT_EQ(pad.Shape, 3);  // long
  EXPECT_EQ(pad.Elongation, 100);
  const CXMLElement& h1 = *board.Elements.get(1);
  EXPECT_STREQ(h1.Name, "H1");
  EXPECT_STREQ(h1.Value, "M3");
  EXPECT_EQ(h1.Mirror, 1);
}

TEST(KicadImport, SignalsByNetOnTheirLayers) {
  std::unique_ptr<CXMLWorld> world(build(Fixture));
  const CXMLBoard& board = *world->Board;
  ASSERT_EQ(board.Signals.count(), 2u);
  const CXMLSignal& gnd = *board.Signals.get(0);
  ASSERT_EQ(gnd.Wires.count(), 2u);
  EXPECT_EQ(gnd.Wires.get(0)->Layer, 1);
  EXPECT_EQ(gnd.Wires.get(1)->Layer, 3);  // In2.Cu
  EXPECT_EQ(gnd.Wires.get(0)->Width, 2000);
  EXPECT_EQ(gnd.Wires.get(0)->Y1, -10000);
  ASSERT_EQ(gnd.Vias.count(), 1u);
  EXPECT_EQ(gnd.Vias.get(0)->Diameter, 8000);
  EXPECT_EQ(gnd.Vias.get(0)->Drill, 4000);
  const CXMLSignal& vcc = *board.Signals.get(1);
  EXPECT_EQ(vcc.Wires.get(0)->Layer, 16);
  // The arc becomes a chain of straight wires from its start to its end.
  ASSERT_GT(vcc.Wires.count(), 3u);
  EXPECT_EQ(vcc.Wires.get(1)->X1, 0);
  EXPECT_EQ(vcc.Wires.get(vcc.Wires.count() - 1)->X2, 20000);
  int lowest = 0;
  for (uint32_t i = 2; i < vcc.Wires.count(); ++i) {
    EXPECT_EQ(vcc.Wires.get(i)->X1, vcc.Wires.get(i - 1)->X2);
    EXPECT_EQ(vcc.Wires.get(i)->Y1, vcc.Wires.get(i - 1)->Y2);
    lowest = std::min(lowest, vcc.Wires.get(i)->Y1);
  }
  EXPECT_EQ(lowest, -10000);  // through (1,1) mm, which is below the chord with y up
  EXPECT_EQ(board.Layers.count(), 4u);
}

// The board's rectangle, a footprint's Edge.Cuts circle and the hole of a
// non-plated pad (R1's, 3 mm across at (0, 3) in a footprint turned by 90
// degrees at (10, 5): on the board at (13, 5)) all become outline loops.
TEST(KicadImport, OutlineFromEdgeCutsAndHolesWithoutCopper) {
  std::unique_ptr<CXMLWorld> world(build(Fixture));
  const CXMLBoard& board = *world->Board;
  int rectangle = 0, circle = 0, hole = 0;
  for (const CXMLWire* w : board.Wires) {
    EXPECT_EQ(w->Layer, 20);
    const double cx = (w->X1 + w->X2) / 2.0 / 10000, cy = -(w->Y1 + w->Y2) / 2.0 / 10000;
    if (std::hypot(cx - 40, cy - 20) < 2) {
      ++circle;
    } else if (std::hypot(cx - 13, cy - 5) < 2) {
      ++hole;
      EXPECT_NEAR(std::hypot(w->X1 / 10000.0 - 13, -w->Y1 / 10000.0 - 5), 1.5, 1e-3);
    } else {
      ++rectangle;
    }
  }
  EXPECT_EQ(rectangle, 4);
  EXPECT_GT(circle, 16);
  EXPECT_GT(hole, 16);
}

// An outline whose rounded corner is an arc of the older form (start = its
// centre, end = where it begins, angle = its sweep): from (8,0) about (8,2)
// a quarter turn to (10,2). Turned the wrong way it would end at (6,2) and
// the loop would not close.
TEST(KicadImport, OlderArcFormClosesTheOutlineWhereItShould) {
  std::unique_ptr<CXMLWorld> world(build(R"((kicad_pcb (version 20171130)
    (gr_line (start 0 0) (end 8 0) (layer Edge.Cuts) (width 0.1))
    (gr_arc (start 8 2) (end 8 0) (angle 90) (layer Edge.Cuts) (width 0.1))
    (gr_line (start 10 2) (end 10 6) (layer Edge.Cuts) (width 0.1))
    (gr_line (start 10 6) (end 0 6) (layer Edge.Cuts) (width 0.1))
    (gr_line (start 0 6) (end 0 0) (layer Edge.Cuts) (width 0.1))))"));
  const CXMLBoard& board = *world->Board;
  ASSERT_GT(board.Wires.count(), 5u) << "the arc is drawn in several pieces";
  const CXMLWire* first = board.Wires.get(0);
  const CXMLWire* previous = nullptr;
  int onArc = 0;
  for (const CXMLWire* w : board.Wires) {
    EXPECT_EQ(w->Layer, 20);
    if (previous) {
      EXPECT_EQ(w->X1, previous->X2);
      EXPECT_EQ(w->Y1, previous->Y2);
    }
    previous = w;
    // In millimetres with KiCad's y downwards: on the rectangle's sides, or
    // on the quarter circle of radius 2 about (8,2) in the corner x >= 8, y <= 2.
    const double x = w->X2 / 10000.0, y = -w->Y2 / 10000.0;
    const bool side = std::fabs(x) < 1e-3 || std::fabs(x - 10) < 1e-3 || std::fabs(y - 6) < 1e-3 ||
                      (std::fabs(y) < 1e-3 && x <= 8 + 1e-3);
    const bool corner = x > 8 + 1e-3 && y < 2 - 1e-3;
    if (corner) {
      ++onArc;
      EXPECT_NEAR(std::hypot(x - 8, y - 2), 2, 1e-3) << x << ", " << y;
    } else {
      EXPECT_TRUE(side) << x << ", " << y;
    }
  }
  EXPECT_GE(onArc, 2);
  EXPECT_EQ(previous->X2, first->X1) << "the loop closes";
  EXPECT_EQ(previous->Y2, first->Y1);
}

TEST(KicadImport, HolesWithoutCopperNeedABoardOutline) {
  std::unique_ptr<CXMLWorld> world(
      build("(kicad_pcb (footprint \"H\" (pad \"\" np_thru_hole circle (at 0 0) (size 3 3) (drill 3))))"));
  EXPECT_EQ(world->Board->Wires.count(), 0u);
}

TEST(KicadImport, LayerNumbers) {
  EXPECT_EQ(viewerCopperLayer(pcb::FrontCopper), 1);
  EXPECT_EQ(viewerCopperLayer(1), 2);
  EXPECT_EQ(viewerCopperLayer(14), 15);
  EXPECT_EQ(viewerCopperLayer(15), 115);
  EXPECT_EQ(viewerCopperLayer(20), 120);
  EXPECT_EQ(viewerCopperLayer(30), 130);
  EXPECT_EQ(viewerCopperLayer(pcb::BackCopper), 16);
}

TEST(KicadImport, DocumentOpensKicadBoardsAndKeepsTheOldOneOnFaults) {
  testing_support::ScratchDirectory scratch;
  ASSERT_TRUE(scratch.ok());
  ASSERT_TRUE(testing_support::writeFile(scratch.file("good.Kicad_PCB"), Fixture));
  ASSERT_TRUE(testing_support::writeFile(scratch.file("bad.kicad_pcb"),
                                         "(kicad_pcb (version 20221018)\n(segment (start 0 0)\n (layer \"X.Cu\")))"));
  BoardDocument document;
  ASSERT_EQ(document.load(scratch.file("good.Kicad_PCB").c_str()), 0);
  const CXMLWorld* shown = document.Reader->Root;
  ASSERT_TRUE(shown && shown->Board);
  EXPECT_EQ(shown->Board->Elements.count(), 2u);
  EXPECT_EQ(document.load(scratch.file("bad.kicad_pcb").c_str()), -1);
  EXPECT_EQ(document.Reader->Root, shown);
  EXPECT_EQ(document.LastError.rfind("line 3: ", 0), 0u) << document.LastError;
  EXPECT_EQ(document.load(scratch.file("missing.kicad_pcb").c_str()), -1);
  EXPECT_EQ(document.Reader->Root, shown);
  EXPECT_TRUE(hasBoardFileExtension("a.KICAD_PCB"));
  EXPECT_FALSE(hasBoardFileExtension("a.kicad_pcb.bak"));
  EXPECT_FALSE(hasBoardFileExtension("a.kicad_pro"));
}

}  // namespace
