// Numbers at the edges of what a board file can say (the int range, NaN,
// infinities, values that overflow a double) in every numeric field: the
// reader stores them bounded, and drawing the board in every render mode and
// into a mesh stays finite. Run under the sanitizer build, this also shows
// that no arithmetic on them overflows.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/BoardTags.h"
#include "board/BoardValues.h"
#include "board/CXMLWorld.h"
#include "drawing/BoardScene.h"
#include "scene_fixture.h"

namespace {

using namespace scene_test;

TEST(BoardValues, NumbersAreBoundedByWhatTheyMean) {
  struct Case {
    int32_t tag;
    int value;
    int bounded;
  };
  const Case cases[] = {
      {BoardTag::Layer, INT_MIN, -kBoardLayerLimit},
      {BoardTag::Layer, INT_MAX, kBoardLayerLimit},
      {BoardTag::Number, -70000, -kBoardLayerLimit},
      {BoardTag::Layer, 16, 16},
      {BoardTag::X1, INT_MIN, -kBoardCoordinateLimit},
      {BoardTag::Width, INT_MAX, kBoardCoordinateLimit},
      {BoardTag::Elongation, INT_MIN, -kBoardCoordinateLimit},
      {BoardTag::Y, -123456789, -123456789},
      {BoardTag::Color, INT_MIN, INT_MIN},  // an index: the palette looks it up
      {BoardTag::Shape, INT_MAX, INT_MAX},  // a code: only compared
      {BoardTag::Mirror, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(boardNumber(c.tag, c.value), c.bounded) << c.tag << " " << c.value;
  // Two bounded coordinates never overflow an int when added or subtracted.
  EXPECT_LE(2LL * kBoardCoordinateLimit, static_cast<long long>(INT_MAX));

  struct Angle {
    double degrees;
    double bounded;
  };
  const Angle angles[] = {{NAN, 0}, {INFINITY, 0}, {-INFINITY, 0}, {90, 90}, {-90, -90}, {450, 90}, {-720, 0},
                          {1e300, std::fmod(1e300, 360.0)}};
  for (const Angle& a : angles) EXPECT_EQ(boardAngle(a.degrees), a.bounded) << a.degrees;
}

// Board snippets with @ where the hostile number goes.
const char* const kSnippets[] = {
    "<WIRES><X1>0</X1><Y1>0</Y1><X2>1000</X2><Y2>0</Y2><WIDTH>100</WIDTH><LAYER>@</LAYER></WIRES>",
    "<SIGNALS><WIRES><X1>0</X1><X2>1000</X2><WIDTH>100</WIDTH><LAYER>@</LAYER></WIRES></SIGNALS>",
    "<LAYERS><NUMBER>@</NUMBER><COLOR>@</COLOR></LAYERS><WIRES><X2>1000</X2><LAYER>@</LAYER></WIRES>",
    "<SIGNALS><WIRES><X1>@</X1><Y1>@</Y1><X2>0</X2><Y2>@</Y2><WIDTH>@</WIDTH><LAYER>1</LAYER></WIRES>"
    "<VIAS><X>@</X><Y>@</Y><DIAMETER>@</DIAMETER><DRILL>@</DRILL><SHAPE>@</SHAPE></VIAS></SIGNALS>",
    "<WIRES><X1>0</X1><Y1>0</Y1><X2>@</X2><Y2>0</Y2><LAYER>20</LAYER></WIRES>"
    "<WIRES><X1>@</X1><Y1>0</Y1><X2>@</X2><Y2>@</Y2><LAYER>20</LAYER></WIRES>"
    "<WIRES><X1>@</X1><Y1>@</Y1><X2>0</X2><Y2>0</Y2><LAYER>20</LAYER></WIRES>"
    "<AREA><X1>@</X1><Y1>@</Y1><X2>@</X2><Y2>@</Y2></AREA>",
    "<ELEMENTS><NAME>E</NAME><X>@</X><Y>@</Y><ANGLE>@</ANGLE><MIRROR>@</MIRROR><PACKAGE><NAME>P</NAME>"
    "<PAD><X>@</X><Y>@</Y><ANGLE>@</ANGLE><SHAPE>@</SHAPE><DRILL>@</DRILL><ELONGATION>@</ELONGATION></PAD>"
    "<PAD><SHAPE>3</SHAPE><DRILL>@</DRILL><ELONGATION>@</ELONGATION></PAD>"
    "<SMD><X>@</X><Y>@</Y><ANGLE>@</ANGLE><DX>@</DX><DY>@</DY></SMD></PACKAGE></ELEMENTS>",
};

const char* const kHostileNumbers[] = {"-2147483648", "2147483647", "-2147483649", "99999999999999999999",
                                       "nan", "-nan", "inf", "-inf", "1e400", "-1e400", "1e300", "0"};

std::string substitute(std::string text, const std::string& value) {
  for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + value.size()))
    text.replace(at, 1, value);
  return text;
}

void expectBoundedWire(const CXMLWire& w) {
  for (int v : {w.X1, w.Y1, w.X2, w.Y2, w.Width}) EXPECT_LE(std::abs(v), kBoardCoordinateLimit);
  EXPECT_LE(std::abs(w.Layer), kBoardLayerLimit);
}

void expectBoundedAngle(double a) {
  EXPECT_TRUE(std::isfinite(a)) << a;
  EXPECT_LT(std::fabs(a), 360.0);
}

void expectBounded(const CXMLBoard& b) {
  for (const CXMLWire* w : b.Wires) expectBoundedWire(*w);
  for (const CXMLLayer* l : b.Layers) EXPECT_LE(std::abs(l->Number), kBoardLayerLimit);
  for (const CXMLSignal* s : b.Signals) {
    for (const CXMLWire* w : s->Wires) expectBoundedWire(*w);
    for (const CXMLVia* v : s->Vias)
      for (int n : {v->X, v->Y, v->Diameter, v->Drill}) EXPECT_LE(std::abs(n), kBoardCoordinateLimit);
  }
  if (b.Area) {
    for (int n : {b.Area->X1, b.Area->Y1, b.Area->X2, b.Area->Y2}) EXPECT_LE(std::abs(n), kBoardCoordinateLimit);
  }
  for (const CXMLElement* e : b.Elements) {
    for (int n : {e->X, e->Y}) EXPECT_LE(std::abs(n), kBoardCoordinateLimit);
    expectBoundedAngle(e->Angle);
    if (!e->Package) continue;
    for (const CXMLPad* p : e->Package->Pads) {
      for (int n : {p->X, p->Y, p->Drill, p->Elongation}) EXPECT_LE(std::abs(n), kBoardCoordinateLimit);
      expectBoundedAngle(p->Angle);
    }
    for (const CXMLSmd* s : e->Package->Smds) {
      for (int n : {s->X, s->Y, s->DX, s->DY}) EXPECT_LE(std::abs(n), kBoardCoordinateLimit);
      expectBoundedAngle(s->Angle);
    }
  }
}

using HostileNumbers = BoardTest;

TEST_F(HostileNumbers, AreStoredBoundedAndDrawnFinite) {
  for (const char* snippet : kSnippets)
    for (const char* number : kHostileNumbers) {
      SCOPED_TRACE(std::string(number) + " in " + snippet);
      loadBoard(substitute(snippet, number));
      expectBounded(board());
      for (int mode = 0; mode < kRenderModeCount; ++mode) {
        ASSERT_TRUE(renderSettings.applyRenderMode(mode));
        testing_support::captureFeedback([&] { document.draw(); });
        const SceneMesh mesh = boardMesh(board());
        size_t vertices = 0;
        for (const MeshGroup& g : mesh.groups)
          for (const std::vector<MeshVertex>* list : {&g.triangles, &g.lines, &g.points})
            for (const MeshVertex& v : *list) {
              ++vertices;
              for (float p : v.position) ASSERT_TRUE(std::isfinite(p)) << "mode " << mode;
            }
        (void)vertices;
      }
      renderSettings.setDefaults();
    }
}

}  // namespace
