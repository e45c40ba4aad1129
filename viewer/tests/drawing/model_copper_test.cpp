// The copper of an XML board drawn from its model gives, triangle for
// triangle, what its records draw: every via shape, pad form and elongation,
// lands on either side, wires in every direction with their caps, layer
// colours with their fallbacks, and the board's copper in the records' order.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardOpening.h"
#include "board/CXMLBoard.h"
#include "board/CXMLWorld.h"
#include "drawing/BoardScene.h"
#include "drawing/CopperGeometry.h"
#include "drawing/DrawContext.h"
#include "drawing/ModelCopper.h"
#include "scene/ColourRun.h"
#include "scene/MeshSink.h"
#include "scene/RenderSettings.h"
#include "scene/ScenePrimitives.h"
#include "testing/ScratchDirectory.h"

namespace {

using testing_support::ScratchDirectory;

std::string wire(int x1, int y1, int x2, int y2, int layer, int width) {
  return "<WIRES><X1>" + std::to_string(x1) + "</X1><Y1>" + std::to_string(y1) + "</Y1><X2>" + std::to_string(x2) +
         "</X2><Y2>" + std::to_string(y2) + "</Y2><LAYER>" + std::to_string(layer) + "</LAYER><WIDTH>" +
         std::to_string(width) + "</WIDTH></WIRES>";
}

std::string via(int x, int y, int drill, int shape) {
  return "<VIAS><X>" + std::to_string(x) + "</X><Y>" + std::to_string(y) + "</Y><DIAMETER>9000</DIAMETER><DRILL>" +
         std::to_string(drill) + "</DRILL><SHAPE>" + std::to_string(shape) + "</SHAPE></VIAS>";
}

std::string pad(int x, int y, double angle, int shape, int drill, int elongation) {
  return "<PAD><X>" + std::to_string(x) + "</X><Y>" + std::to_string(y) + "</Y><ANGLE>" + std::to_string(angle) +
         "</ANGLE><SHAPE>" + std::to_string(shape) + "</SHAPE><DRILL>" + std::to_string(drill) +
         "</DRILL><ELONGATION>" + std::to_string(elongation) + "</ELONGATION></PAD>";
}

std::string land(int x, int y, double angle, int dx, int dy) {
  return "<SMD><X>" + std::to_string(x) + "</X><Y>" + std::to_string(y) + "</Y><ANGLE>" + std::to_string(angle) +
         "</ANGLE><DX>" + std::to_string(dx) + "</DX><DY>" + std::to_string(dy) + "</DY></SMD>";
}

std::string layer(int number, int colour) {
  return "<LAYERS><NUMBER>" + std::to_string(number) + "</NUMBER><COLOR>" + std::to_string(colour) + "</COLOR></LAYERS>";
}

// Layer 3 named twice (the last colour counts), layer 4 with a colour off the
// palette, layer 7 with none (its wires take layer 1's), layer 0 its own.
// The board has a wire that names layer 0. Signal A has wires in every
// direction and of odd width on outer and inner layers, one on a layer
// without copper, one below the layers (-2), and vias of every shape code; a nameless signal and a
// second A follow. Element U1 is mirrored and turned with pads of every shape
// code and odd lands, R1 turned a quarter, X1 by an odd angle, E has no
// package.
std::string fixture() {
  return "<BOARD>" + layer(1, 4) + layer(16, 9) + layer(3, 6) + layer(3, 11) + layer(4, 77) +
         layer(0, 12) + wire(0, 0, 400000, 0, 20, 2000) + wire(20000, 20000, 80000, 20000, 1, 3000) +
         wire(5000, 5000, 9000, 5000, 0, 1000) +
         "<SIGNALS><NAME>A</NAME>" + wire(100000, 20000, 130000, 27000, 16, 4000) +
         wire(130000, 27000, 100000, 60000, 3, 4001) + wire(100000, 60000, 100000, 30000, 4, 2500) +
         wire(100000, 30000, 100000, 60000, 2, 2500) + wire(100000, 60000, 60000, 60000, 7, 2501) +
         wire(60000, 60000, 60000, 60000, 1, 3000) + wire(60000, 60000, 40000, 20000, 18, 2500) +
         wire(60000, 20000, 90000, 35000, -2, 2000) +
         via(130000, 27000, 6000, 0) + via(150000, 27000, 6001, 1) + via(170000, 27000, 6000, 2) +
         via(190000, 27000, 6000, 5) + "</SIGNALS>" +
         "<SIGNALS>" + via(210000, 27000, 7000, 1) + wire(210000, 27000, 250000, 27000, 1, 4000) + "</SIGNALS>" +
         "<SIGNALS><NAME>A</NAME>" + wire(210000, 127000, 250000, 117000, 16, 4000) + via(250000, 117000, 5000, 2) +
         "</SIGNALS>" +
         "<ELEMENTS><NAME>U1</NAME><VALUE>SO8</VALUE><X>100000</X><Y>200000</Y><ANGLE>30</ANGLE><MIRROR>1</MIRROR>"
         "<PACKAGE><NAME>SO8</NAME>" +
         pad(120000, 200000, 30, 3, 8000, 150) + pad(120000, 220000, 75, 4, 8000, 200) +
         pad(140000, 220000, 0, 0, 8000, 0) + pad(140000, 240000, 10, 1, 8000, 0) +
         pad(160000, 240000, 10, 2, 8001, 0) + pad(160000, 260000, 10, 9, 8001, 0) +
         pad(180000, 260000, -45, 3, 8001, 50) + pad(180000, 280000, 200.5, 3, 8001, -150) +
         land(100000, 230000, 30, 6001, 15000) + "</PACKAGE></ELEMENTS>" +
         "<ELEMENTS><NAME>R1</NAME><X>300000</X><Y>150000</Y><ANGLE>90</ANGLE><PACKAGE><NAME>R0805</NAME>" +
         land(300000, 140000, 90, 12000, 13001) + land(300000, 160000, 270, 12000, 13000) +
         "</PACKAGE></ELEMENTS>" +
         "<ELEMENTS><NAME>X1</NAME><X>333333</X><Y>77777</Y><ANGLE>123.456</ANGLE><PACKAGE><NAME>NOPE</NAME>" +
         pad(333333, 87777, 17.5, 2, 9000, 0) + land(343333, 77777, 200.25, 5000, 3000) +
         "</PACKAGE></ELEMENTS><ELEMENTS><NAME>E</NAME></ELEMENTS></BOARD>";
}

// Same groups in the same order, with bit-identical vertices: positions,
// normals and colours.
void expectSameMesh(const SceneMesh& got, const SceneMesh& want) {
  ASSERT_EQ(got.groups.size(), want.groups.size());
  auto same = [](const std::vector<MeshVertex>& a, const std::vector<MeshVertex>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(MeshVertex)) == 0);
  };
  for (size_t i = 0; i < got.groups.size(); ++i) {
    const MeshGroup& g = got.groups[i];
    const MeshGroup& w = want.groups[i];
    EXPECT_EQ(g.group.kind, w.group.kind) << "group " << i;
    EXPECT_EQ(g.group.layer, w.group.layer) << "group " << i;
    EXPECT_EQ(g.triangles.size(), w.triangles.size()) << "group " << i;
    EXPECT_TRUE(same(g.triangles, w.triangles)) << "group " << i;
    EXPECT_TRUE(same(g.lines, w.lines)) << "group " << i;
  }
}

size_t triangleCount(const SceneMesh& mesh) {
  size_t n = 0;
  for (const MeshGroup& g : mesh.groups) n += g.triangles.size() / 3;
  return n;
}

class ModelCopper : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = scratch.path() + "/board.xml";
    ASSERT_TRUE(testing_support::writeFile(path, fixture()));
    opened = openBoard(path);
    ASSERT_TRUE(opened.whole()) << opened.Problem;
    ASSERT_TRUE(opened.World->Board->Model);
  }

  const CXMLBoard& board() const { return *opened.World->Board; }
  const pcb::Board& model() const { return *board().Model; }
  const CXMLPackage& package(int element) const { return *board().Elements.get(element)->Package; }
  bool mirrored(int element) const { return board().Elements.get(element)->Mirror != 0; }
  const pcb::Part& part(int element) const { return model().Parts[element]; }

  // What draw gives through a mesh sink, at the board's depths.
  SceneMesh mesh(const std::function<void(const DrawContext&)>& draw) const {
    MeshSink sink;
    const DrawContext context = DrawContext(sink, settings).forBoard(board());
    draw(context);
    return sink.take();
  }

  ScratchDirectory scratch{"tarvik-model-copper"};
  OpenedBoard opened;
  RenderSettings settings;
};

using Draw = std::function<void(const DrawContext&)>;

TEST_F(ModelCopper, EachObjectGivesTheTrianglesOfItsRecord) {
  const CXMLSignal& a = *board().Signals.get(0);
  const pcb::Part& u1 = part(0);
  const CXMLPackage& so8 = package(0);
  auto viaOf = [&](int index) {
    return [&, index](const DrawContext& c) {
      sceneColor(c, 0, 1, 0, 1);
      drawViaDiscs(c, model().Vias[index]);
    };
  };
  auto padOf = [&](int index) {
    return [&, index](const DrawContext& c) { drawPadCopper(c, u1.Pads[index], u1, nullptr); };
  };
  auto recordPad = [&](int index) { return [&, index](const DrawContext& c) { drawPad(c, *so8.Pads.get(index)); }; };
  auto wireOf = [&](int index) {
    return [&, index](const DrawContext& c) { drawBoardTrack(c, model(), model().Tracks[index]); };
  };
  const pcb::Track& board0 = model().Tracks.back();
  auto recordWire = [&](int index) {
    return [&, index](const DrawContext& c) { drawWireGeometry(c, *a.Wires.get(index)); };
  };
  struct Case {
    const char* what;
    Draw records, model;
    size_t triangles;  // both sides of every sheet
  } cases[] = {
      // The model has the signals' tracks first, the board's own after them.
      {"wire on the back, rising", recordWire(0), wireOf(0), 24},
      {"wire on an inner layer named twice, odd width, leftwards", recordWire(1), wireOf(1), 24},
      {"wire downwards on a layer off the palette", recordWire(2), wireOf(2), 24},
      {"wire upwards on In1", recordWire(3), wireOf(3), 24},
      {"wire on a layer without colour, leftwards", recordWire(4), wireOf(4), 24},
      {"wire of no length: an octagon", recordWire(5), wireOf(5), 24},
      {"wire below the layers, without a colour of its own", recordWire(7), wireOf(6), 24},
      {"the board's wire naming layer 0, in that layer's colour",
       [&](const DrawContext& c) { drawWireGeometry(c, *board().Wires.get(2)); },
       [&](const DrawContext& c) { drawBoardTrack(c, model(), board0); }, 24},
      {"square via", [&](const DrawContext& c) { drawVia(c, *a.Vias.get(0)); }, viaOf(0), 16},
      {"round via", [&](const DrawContext& c) { drawVia(c, *a.Vias.get(1)); }, viaOf(1), 128},
      {"octagonal via", [&](const DrawContext& c) { drawVia(c, *a.Vias.get(2)); }, viaOf(2), 32},
      {"long pad, elongation 150 counted as 100", recordPad(0), padOf(0), 32},
      {"offset pad, elongation 200", recordPad(1), padOf(1), 32},
      {"square pad", recordPad(2), padOf(2), 16},
      {"round pad", recordPad(3), padOf(3), 32 * 4},
      {"octagonal pad, odd drill", recordPad(4), padOf(4), 32},
      {"pad of an unknown shape", recordPad(5), padOf(5), 0},
      {"long pad, elongation 50 counted as 0", recordPad(6), padOf(6), 32},
      {"long pad, negative elongation", recordPad(7), padOf(7), 32},
      {"land of a mirrored element, odd width",
       [&](const DrawContext& c) { drawSmd(c, *so8.Smds.get(0)); },
       [&](const DrawContext& c) { drawPadCopper(c, u1.Pads[8], u1, modelLayerColour(model(), pcb::BackCopper)); },
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SceneMesh want = mesh(c.records);
    EXPECT_EQ(triangleCount(want), c.triangles);
    expectSameMesh(mesh(c.model), want);
  }
}

TEST_F(ModelCopper, PartsGiveTheCopperOfTheirPackages) {
  for (int element = 0; element < 3; ++element) {
    SCOPED_TRACE(element);
    // Each pad on its own matrix, and with the placements on the vertices.
    expectSameMesh(mesh([&](const DrawContext& c) { drawPartCopper(c, model(), part(element)); }),
                   mesh([&](const DrawContext& c) { drawPackageCopper(c, package(element), mirrored(element)); }));
    expectSameMesh(mesh([&](const DrawContext& c) {
                     ColourRun colour(c);
                     emitPartCopper(c, model(), part(element), colour);
                   }),
                   mesh([&](const DrawContext& c) {
                     ColourRun colour(c);
                     emitPackageCopper(c, package(element), mirrored(element), colour);
                   }));
  }
  EXPECT_TRUE(part(3).Pads.empty());
}

TEST_F(ModelCopper, BoardCopperKeepsTheOrderOfTheSignals) {
  // Wires below the layers first (signals', then the board's), then signal
  // by signal, wires then vias, the board's own wires last.
  const SceneMesh records = mesh([&](const DrawContext& c) {
    for (const CXMLSignal* signal : board().Signals)
      for (const CXMLWire* w : signal->Wires)
        if (w->Layer < 1) drawWire(c, *w);
    for (const CXMLWire* w : board().Wires)
      if (w->Layer < 1) drawWire(c, *w);
    for (const CXMLSignal* signal : board().Signals) {
      for (const CXMLWire* w : signal->Wires)
        if (w->Layer >= 1) drawWire(c, *w);
      for (const CXMLVia* v : signal->Vias) drawVia(c, *v);
    }
    for (const CXMLWire* w : board().Wires)
      if (w->Layer >= 1) drawWire(c, *w);
  });
  EXPECT_GT(triangleCount(records), 400u);
  expectSameMesh(mesh([&](const DrawContext& c) { drawModelCopper(c, model()); }), records);
}

}  // namespace
