// The board model of an XML board: what its records say, in millimetres
// with y downwards, pads in their part's frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/BoardOpening.h"
#include "board/CXMLBoard.h"
#include "board/CXMLWorld.h"
#include "kicad/KicadGeometry.h"
#include "testing/ScratchDirectory.h"

namespace {

using testing_support::ScratchDirectory;
using testing_support::writeFile;

const char* const Board = R"(<?xml version="1.0"?>
<BOARD><NAME>model</NAME>
  <WIRES><X1>0</X1><Y1>0</Y1><X2>400000</X2><Y2>0</Y2><LAYER>20</LAYER><WIDTH>2000</WIDTH></WIRES>
  <WIRES><X1>0</X1><Y1>10000</Y1><X2>0</X2><Y2>20000</Y2><LAYER>21</LAYER><WIDTH>1000</WIDTH></WIRES>
  <WIRES><X1>0</X1><Y1>30000</Y1><X2>5000</X2><Y2>30000</Y2><WIDTH>1000</WIDTH></WIRES>
  <LAYERS><NUMBER>1</NUMBER><COLOR>4</COLOR></LAYERS>
  <LAYERS><NUMBER>3</NUMBER><COLOR>6</COLOR></LAYERS>
  <SIGNALS><NAME>A</NAME>
    <WIRES><X1>10000</X1><Y1>20000</Y1><X2>30000</X2><Y2>20000</Y2><LAYER>16</LAYER><WIDTH>4000</WIDTH></WIRES>
    <WIRES><X1>10000</X1><Y1>20000</Y1><X2>10000</X2><Y2>50000</Y2><LAYER>3</LAYER><WIDTH>4000</WIDTH></WIRES>
    <WIRES><X1>10000</X1><Y1>20000</Y1><X2>10000</X2><Y2>60000</Y2><LAYER>20</LAYER><WIDTH>4000</WIDTH></WIRES>
    <WIRES><X1>10000</X1><Y1>50000</Y1><X2>20000</X2><Y2>50000</Y2><LAYER>-4</LAYER><WIDTH>4000</WIDTH></WIRES>
    <VIAS><X>30000</X><Y>20000</Y><DIAMETER>10000</DIAMETER><DRILL>6000</DRILL><SHAPE>2</SHAPE></VIAS>
  </SIGNALS>
  <ELEMENTS><NAME>U1</NAME><VALUE>SO8</VALUE><X>100000</X><Y>200000</Y><ANGLE>90</ANGLE><MIRROR>1</MIRROR>
    <PACKAGE><NAME>SO8</NAME>
      <PAD><X>120000</X><Y>200000</Y><ANGLE>90</ANGLE><SHAPE>3</SHAPE><DRILL>8000</DRILL><ELONGATION>150</ELONGATION></PAD>
      <SMD><X>100000</X><Y>230000</Y><ANGLE>90</ANGLE><DX>6000</DX><DY>15000</DY></SMD>
    </PACKAGE>
  </ELEMENTS>
</BOARD>
)";

TEST(XmlBoardModel, RecordsBecomeTheModelInMillimetres) {
  ScratchDirectory scratch("tarvik-xml-model");
  const std::string path = scratch.path() + "/board.xml";
  writeFile(path, Board);
  const OpenedBoard opened = openBoard(path);
  ASSERT_TRUE(opened.whole()) << opened.Problem;
  ASSERT_TRUE(opened.World->Board->Model);
  const pcb::Board& model = *opened.World->Board->Model;

  // Copper wires are tracks on their layers, y turned downwards; wires that
  // name no layer or one below 1 are tracks on none that keep its number.
  ASSERT_EQ(model.Tracks.size(), 4u);
  EXPECT_EQ(model.Tracks[0].Layer, pcb::BackCopper);
  EXPECT_DOUBLE_EQ(model.Tracks[0].Start.X, 1);
  EXPECT_DOUBLE_EQ(model.Tracks[0].Start.Y, -2);
  EXPECT_DOUBLE_EQ(model.Tracks[0].Width, 0.4);
  EXPECT_EQ(model.Tracks[1].Layer, 2);  // layer 3 is In2.Cu
  EXPECT_TRUE(model.Copper & pcb::layerBit(2));
  EXPECT_EQ(model.Tracks[2].Layer, pcb::NoLayer);
  EXPECT_EQ(model.Tracks[2].FileLayer, -4);
  EXPECT_EQ(model.Tracks[2].Net, "A");
  EXPECT_EQ(model.Tracks[3].Layer, pcb::NoLayer);
  EXPECT_EQ(model.Tracks[3].FileLayer, 0);
  EXPECT_DOUBLE_EQ(model.Tracks[3].End.X, 0.5);
  EXPECT_EQ(model.Tracks[3].Net, "");
  EXPECT_EQ(model.Copper, pcb::layerBit(pcb::FrontCopper) | pcb::layerBit(2) | pcb::layerBit(pcb::BackCopper));

  // The board's own wires on layer 20 are the outline (Edge.Cuts); other
  // wires, a signal's on layer 20 among them, keep no role.
  ASSERT_EQ(model.Shapes.size(), 3u);
  EXPECT_EQ(model.Shapes[0].Layer, pcb::UserOther);
  EXPECT_DOUBLE_EQ(model.Shapes[0].End.Y, -6);
  EXPECT_EQ(model.Shapes[1].Layer, pcb::EdgeCuts);
  EXPECT_DOUBLE_EQ(model.Shapes[1].End.X, 40);
  EXPECT_EQ(model.Shapes[2].Layer, pcb::UserOther);

  ASSERT_EQ(model.Vias.size(), 1u);
  EXPECT_EQ(model.Vias[0].Shape, pcb::Via::Octagon);
  EXPECT_DOUBLE_EQ(model.Vias[0].Size, 1.0);
  EXPECT_DOUBLE_EQ(model.Vias[0].Drill, 0.6);

  ASSERT_EQ(model.Layers.size(), 2u);
  EXPECT_EQ(model.Layers[0].Id, pcb::FrontCopper);
  EXPECT_EQ(model.Layers[0].Colour, 4);
  EXPECT_EQ(model.Layers[1].Name, "In2.Cu");

  ASSERT_EQ(model.Parts.size(), 1u);
  const pcb::Part& part = model.Parts[0];
  EXPECT_EQ(part.Reference, "U1");
  EXPECT_EQ(part.Value, "SO8");
  EXPECT_EQ(part.Layer, pcb::BackCopper);
  EXPECT_DOUBLE_EQ(part.Angle, 90);
  ASSERT_EQ(part.Models.size(), 1u);
  EXPECT_EQ(part.Models[0].Path, "SO8");
  ASSERT_EQ(part.Pads.size(), 2u);
  const pcb::Pad& pad = part.Pads[0];
  EXPECT_EQ(pad.Type, pcb::Pad::ThroughHole);
  EXPECT_EQ(pad.Shape, pcb::Pad::Oval);
  EXPECT_DOUBLE_EQ(pad.Elongation, 100);  // whole hundreds, as drawn
  EXPECT_NEAR(pad.Size.X, 2 * 0.88, 1e-9);
  EXPECT_NEAR(pad.Size.Y, 0.88, 1e-9);
  EXPECT_EQ(part.Pads[1].Layers, pcb::layerBit(pcb::BackCopper));  // a land of a mirrored part
  EXPECT_DOUBLE_EQ(part.Pads[1].Size.X, 0.6);

  // Placed as every model's part places its pads, each lands where its
  // record put it on the board.
  const double expected[2][2] = {{12, -20}, {10, -23}};
  for (int i = 0; i < 2; ++i) {
    const pcb::Point turned = kicad::rotated(part.Pads[i].At, part.Angle);
    EXPECT_NEAR(part.At.X + turned.X, expected[i][0], 1e-9) << i;
    EXPECT_NEAR(part.At.Y + turned.Y, expected[i][1], 1e-9) << i;
  }
}

TEST(XmlBoardModel, ABoardStoppedPartWayHasTheModelOfWhatCameBefore) {
  ScratchDirectory scratch("tarvik-xml-model");
  const std::string path = scratch.path() + "/board.xml";
  std::string text = Board;
  writeFile(path, text.substr(0, text.find("<ELEMENTS>") + 30));
  const OpenedBoard opened = openBoard(path);
  ASSERT_TRUE(opened.World);
  EXPECT_FALSE(opened.whole());
  ASSERT_TRUE(opened.World->Board->Model);
  EXPECT_EQ(opened.World->Board->Model->Tracks.size(), 4u);
  EXPECT_EQ(opened.World->Board->Model->Vias.size(), 1u);
}

TEST(XmlBoardModel, ShapeCodesNetsAndColoursAsTheBoardIsDrawn) {
  ScratchDirectory scratch("tarvik-xml-model");
  const std::string path = scratch.path() + "/board.xml";
  std::string pads;
  for (int code : {0, 1, 2, 3, 4, 5, -1})
    pads += "<PAD><SHAPE>" + std::to_string(code) + "</SHAPE><DRILL>10000</DRILL></PAD>";
  std::string vias;
  for (int code : {0, 1, 2, 3, -1}) vias += "<VIAS><SHAPE>" + std::to_string(code) + "</SHAPE><DRILL>5000</DRILL></VIAS>";
  writeFile(path, "<BOARD><LAYERS><NUMBER>1</NUMBER><COLOR>16</COLOR></LAYERS>"
                  "<LAYERS><NUMBER>16</NUMBER><COLOR>-1</COLOR></LAYERS><LAYERS><NUMBER>2</NUMBER><COLOR>15</COLOR></LAYERS>"
                  "<SIGNALS><NAME> GND </NAME>" + vias + "</SIGNALS><SIGNALS><WIRES><LAYER>1</LAYER></WIRES></SIGNALS>"
                  "<SIGNALS><NAME>GND</NAME><WIRES><LAYER>16</LAYER></WIRES></SIGNALS>"
                  "<WIRES><LAYER>1</LAYER></WIRES><ELEMENTS><PACKAGE>" + pads + "</PACKAGE></ELEMENTS></BOARD>");
  const OpenedBoard opened = openBoard(path);
  ASSERT_TRUE(opened.whole()) << opened.Problem;
  const pcb::Board& model = *opened.World->Board->Model;

  // Vias whose code names no shape have no copper and are left out.
  ASSERT_EQ(model.Vias.size(), 3u);
  EXPECT_EQ(model.Vias[0].Shape, pcb::Via::Square);
  EXPECT_EQ(model.Vias[1].Shape, pcb::Via::Round);
  EXPECT_EQ(model.Vias[2].Shape, pcb::Via::Octagon);

  const pcb::Pad::Form forms[] = {pcb::Pad::Rect,   pcb::Pad::Circle, pcb::Pad::Octagon, pcb::Pad::Oval,
                                  pcb::Pad::Offset, pcb::Pad::Custom, pcb::Pad::Custom};
  ASSERT_EQ(model.Parts.size(), 1u);
  ASSERT_EQ(model.Parts[0].Pads.size(), 7u);
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(model.Parts[0].Pads[i].Shape, forms[i]) << i;
  EXPECT_NEAR(model.Parts[0].Pads[0].Size.X, 1.1 / std::sqrt(2.0), 1e-12);  // corners on the 1.1 mm disc
  EXPECT_TRUE(model.Parts[0].Pads[5].Primitives.empty());

  // Each signal a net of its own, told apart by its place when it has no name
  // or an earlier signal's; the board's own wires on none.
  EXPECT_EQ(model.Nets, (std::vector<std::string>{"", "GND", "#2", "GND#3"}));
  ASSERT_EQ(model.Tracks.size(), 3u);
  EXPECT_EQ(model.Tracks[0].Net, "#2");
  EXPECT_EQ(model.Tracks[1].Net, "GND#3");
  EXPECT_EQ(model.Tracks[2].Net, "");
  EXPECT_EQ(model.Vias[0].Net, "GND");

  // Colours off the palette are its light grey.
  ASSERT_EQ(model.Layers.size(), 3u);
  EXPECT_EQ(model.Layers[0].Colour, 7);
  EXPECT_EQ(model.Layers[1].Colour, 7);
  EXPECT_EQ(model.Layers[2].Colour, 15);
}

}  // namespace
