// The board scene as a whole: draw order, element placement and mirror, the
// highlight light, selection names, and BoardDocument loading.

#include <GL/glu.h>

#include <memory>
#include <set>

#include "board/CXMLElement.h"
#include "board/CXMLSignal.h"
#include "board/CXMLWire.h"
#include "drawing/BoardScene.h"
#include "drawing/LayerPalette.h"
#include "models/ModelLibrary.h"
#include "models/XGLModel.h"
#include "pcb/Board.h"
#include "scene/RenderCache.h"
#include "scene_fixture.h"

using namespace scene_test;
using testing_support::captureFeedback;

namespace {

// A red triangle of 1 model unit (0.01 scene units) side, lifted by one unit.
const std::vector<ModelTriangle> kChip = {{{{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, {1, 0, 0}}};

std::string element(const std::string& name, const std::string& package, int x, int y, const std::string& extra = "",
                    const std::string& copper = "") {
  return "<ELEMENTS><NAME>" + name + "</NAME><VALUE>v" + name + "</VALUE><X>" + std::to_string(x) + "</X><Y>" +
         std::to_string(y) + "</Y>" + extra + "<PACKAGE><NAME>" + package + "</NAME>" + copper +
         "</PACKAGE></ELEMENTS>";
}

std::string pad(int x, int y) {
  return "<PAD><X>" + std::to_string(x) + "</X><Y>" + std::to_string(y) +
         "</Y><DRILL>100000</DRILL><SHAPE>2</SHAPE></PAD>";
}

class SceneAssembly : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ASSERT_TRUE(writeFile(scratch.file("CHIP.xgl"), xglModel(kChip)));
    selectedElement = nullptr;
  }
  void TearDown() override {
    selectedElement = nullptr;
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    BoardTest::TearDown();
  }
};

// What a primitive is, told by its colour.
char classify(const FeedbackPrimitive& p) {
  const auto& v = p.vertices[0];
  if (std::fabs(v.r - 1) < 1e-3 && v.g < 1e-3 && v.b < 1e-3) return 'M';                 // model (red)
  if (v.r < 1e-3 && std::fabs(v.g - 1) < 1e-3 && v.b < 1e-3) return 'G';                 // via or pad (green)
  if (std::fabs(v.r - 0.12) < 1e-3 && std::fabs(v.g - 0.75) < 1e-3) return 'B';          // body
  if (v.r < 1e-3 && v.g < 1e-3 && std::fabs(v.b - 1) < 1e-3) return 'S';                 // signal wire (layer 1)
  if (std::fabs(v.r - 1) < 1e-3 && std::fabs(v.g - 1) < 1e-3 && v.b < 1e-3) return 'W';  // board wire (layer 2)
  return '?';
}

// The sequence of kinds with repeats collapsed.
std::string order(const std::vector<FeedbackPrimitive>& prims) {
  std::string s;
  for (const auto& p : prims) {
    const char c = classify(p);
    if (s.empty() || s.back() != c) s += c;
  }
  return s;
}

TEST_F(SceneAssembly, BoardDrawsSignalsBoardWiresElementsThenTheBody) {
  loadBoard(layerXml(1, 9) + layerXml(2, 14) + rectangleOutline(1000000, 1000000) + wireXml(0, 0, 500000, 0, 2, 1000) +
            "<SIGNALS>" + wireXml(0, 500000, 500000, 500000, 1, 1000) +
            "<VIAS><X>100000</X><Y>100000</Y><DRILL>10000</DRILL><SHAPE>1</SHAPE></VIAS></SIGNALS>" +
            element("IC1", "CHIP", 300000, 300000, "", pad(200000, 200000)));
  Projection proj(1, 20);
  EXPECT_EQ(order(captureFeedback([&] { document.draw(); })), "SGWMGB");
}

TEST_F(SceneAssembly, ElementModelIsPlacedTurnedAndMirrored) {
  loadBoard(element("A", "CHIP", 1000000, 0, "<ANGLE>90</ANGLE>") +
            element("B", "CHIP", 0, 1000000, "<MIRROR>1</MIRROR>"));
  Projection proj(0.5, 20);
  const auto turned = captureFeedback([&] { drawElement(*board().Elements.get(0)); });
  ASSERT_EQ(turned.size(), 1u);
  // Model (1, 0, 1) units = (0.01, 0, 0.01) turned by 90 degrees about z.
  const std::vector<Point> a = points(proj, turned[0]);
  EXPECT_NEAR(a[1].x, 1, 1e-5);
  EXPECT_NEAR(a[1].y, 0.01, 1e-5);
  EXPECT_NEAR(a[1].z, 0.01, 1e-5);

  const auto mirrored = captureFeedback([&] { drawElement(*board().Elements.get(1)); });
  ASSERT_EQ(mirrored.size(), 1u);
  // Turned over about x and hanging from the bottom face: (x, -y, -(z + 0.01)).
  const std::vector<Point> b = points(proj, mirrored[0]);
  EXPECT_NEAR(b[2].x, 0, 1e-5);
  EXPECT_NEAR(b[2].y, 1 - 0.01, 1e-5);
  EXPECT_NEAR(b[2].z, -0.02, 1e-5);
}

TEST_F(SceneAssembly, ElementWithoutPackageDrawsNothing) {
  loadBoard("<ELEMENTS><NAME>X</NAME><X>1000</X></ELEMENTS>" + element("A", "CHIP", 0, 0));
  Projection proj(0.5, 20);
  EXPECT_TRUE(captureFeedback([&] { drawElement(*board().Elements.get(0)); }).empty());
  EXPECT_EQ(captureFeedback([&] { document.draw(); }).size(), 1u);
}

// The board's model, not the elements' records, says which parts are drawn
// and where: a part the model gives a footprint is drawn though its element
// has no package, and a part the model moves is drawn where it says, both
// drawn alone and with the whole board.
TEST_F(SceneAssembly, ModelPartsDecideWhichPartsAreDrawnAndWhere) {
  loadBoard("<ELEMENTS><NAME>A</NAME></ELEMENTS>" + element("B", "CHIP", 1000000, 0));
  ASSERT_TRUE(board().Model);
  pcb::Board model = *board().Model;
  ASSERT_EQ(model.Parts.size(), 2u);
  model.Parts[0].Name = "CHIP";
  model.Parts[0].At = {20, 0};
  model.Parts[1].At = {50, 0};
  board().Model = std::make_shared<const pcb::Board>(std::move(model));
  Projection proj(0.5, 20);
  for (unsigned i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto alone = captureFeedback([&] { drawElement(*board().Elements.get(i)); });
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_NEAR(points(proj, alone[0])[0].x, i == 0 ? 0.2 : 0.5, 1e-5);
  }
  const auto whole = captureFeedback([&] { document.draw(); });
  ASSERT_EQ(whole.size(), 2u);
  EXPECT_NEAR(points(proj, whole[0])[0].x, 0.2, 1e-5);
  EXPECT_NEAR(points(proj, whole[1])[0].x, 0.5, 1e-5);
}

// The board of BoardDrawsSignals... moved 1 scene unit (100 mm) along x, with
// the element mirrored and turned.
std::string meshBoard() {
  return layerXml(1, 9) + layerXml(2, 14) +
         "<WIRES><X1>1000000</X1><Y1>0</Y1><X2>2000000</X2><Y2>0</Y2><LAYER>20</LAYER></WIRES>"
         "<WIRES><X1>2000000</X1><Y1>0</Y1><X2>2000000</X2><Y2>1000000</Y2><LAYER>20</LAYER></WIRES>"
         "<WIRES><X1>2000000</X1><Y1>1000000</Y1><X2>1000000</X2><Y2>1000000</Y2><LAYER>20</LAYER></WIRES>"
         "<WIRES><X1>1000000</X1><Y1>1000000</Y1><X2>1000000</X2><Y2>0</Y2><LAYER>20</LAYER></WIRES>" +
         wireXml(1000000, 0, 1500000, 0, 2, 1000) + "<SIGNALS>" + wireXml(1000000, 500000, 1500000, 500000, 1, 1000) +
         "<VIAS><X>1100000</X><Y>100000</Y><DRILL>10000</DRILL><SHAPE>1</SHAPE></VIAS></SIGNALS>" +
         element("IC1", "CHIP", 1300000, 300000, "<ANGLE>90</ANGLE><MIRROR>1</MIRROR>", pad(1200000, 200000));
}

TEST_F(SceneAssembly, MeshHoldsWhatOpenGLDrawsGroupedAndInBoardMillimetres) {
  loadBoard(meshBoard());
  for (int mode : {4, 1, 0}) {
    SCOPED_TRACE(mode);
    renderSettings.applyRenderMode(mode);
    Projection proj(0.25, 20);  // the document draws the board centred
    const auto prims = captureFeedback([&] {
      glPushMatrix();
      document.draw();
      glPopMatrix();
    });
    const SceneMesh mesh = boardMesh(board());
    size_t triangles = 0, lines = 0, points = 0;
    for (const MeshGroup& g : mesh.groups) {
      triangles += g.triangles.size() / 3;
      lines += g.lines.size() / 2;
      points += g.points.size();
    }
    EXPECT_EQ(static_cast<int>(triangles), testing_support::countKind(prims, PrimitiveKind::Polygon));
    EXPECT_EQ(static_cast<int>(lines), testing_support::countKind(prims, PrimitiveKind::Line));
    EXPECT_EQ(static_cast<int>(points), testing_support::countKind(prims, PrimitiveKind::Point));
  }

  renderSettings.setDefaults();
  const SceneMesh mesh = boardMesh(board());
  // The body spans 100 to 200 mm by 0 to 100 mm, from the top face to 1 mm below.
  const MeshGroup* body = mesh.find(SceneGroupKind::Body);
  ASSERT_NE(body, nullptr);
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
  for (const MeshVertex& v : body->triangles)
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], v.position[k]);
      hi[k] = std::max(hi[k], v.position[k]);
    }
  EXPECT_NEAR(lo[0], 100, 1e-3);
  EXPECT_NEAR(hi[0], 200, 1e-3);
  EXPECT_NEAR(lo[1], 0, 1e-3);
  EXPECT_NEAR(hi[1], 100, 1e-3);
  EXPECT_NEAR(lo[2], -1, 1e-3);
  EXPECT_NEAR(hi[2], 0, 1e-3);
  // Layer 1 holds the signal wire and the via's top disc, layer 2 the board
  // wire, layer 16 the via's bottom disc; nothing else is copper.
  for (int layer : {1, 2, 16}) {
    const MeshGroup* copper = mesh.find(SceneGroupKind::Copper, layer);
    ASSERT_NE(copper, nullptr) << layer;
    EXPECT_FALSE(copper->triangles.empty()) << layer;
  }
  // The element: its name and value, the model hanging below the body
  // (mirrored), turned about its place, and its pad.
  const MeshGroup* chip = mesh.element(0);
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->group.name, "IC1");
  EXPECT_EQ(chip->group.value, "vIC1");
  int red = 0;
  for (const MeshVertex& v : chip->triangles) {
    if (v.colour[0] != 1 || v.colour[1] != 0) continue;
    ++red;
    EXPECT_LT(v.position[2], -1) << "below the bottom face";
    EXPECT_NEAR(v.position[0], 130, 1.01);
    EXPECT_NEAR(v.position[1], 30, 1.01);
  }
  EXPECT_EQ(red, 3);
  int groups = 0;
  for (const MeshGroup& g : mesh.groups) groups += g.group.kind == SceneGroupKind::Copper ? 1 : 0;
  EXPECT_EQ(groups, 3);
}

TEST_F(SceneAssembly, HiddenPartsLeaveModelsOrLabelsOut) {
  const std::string text = "<TEXT><T>NAME</T><LOC>0,0,0</LOC><ROT>0,0,0</ROT><SIZE>1,1,1</SIZE></TEXT>";
  ASSERT_TRUE(writeFile(scratch.file("LABELLED.xgl"), xglModel(kChip, text)));
  // Through-hole (a pad), surface mount (a land only) and mechanical (no copper).
  loadBoard(element("T1", "LABELLED", 0, 0, "", pad(0, 0)) +
            element("S1", "LABELLED", 100000, 0, "", "<SMD><X>100000</X><Y>0</Y><DX>1000</DX><DY>1000</DY></SMD>") +
            element("M1", "LABELLED", 200000, 0));
  struct Case {
    const char* name;
    void (*hide)(RenderSettings&);
    bool models[3];  // T1, S1, M1
    bool labels;
  };
  const Case cases[] = {
      {"nothing", [](RenderSettings&) {}, {true, true, true}, true},
      {"models", [](RenderSettings& r) { r.showModels = false; }, {false, false, false}, false},
      {"labels", [](RenderSettings& r) { r.showLabels = false; }, {true, true, true}, false},
      {"tht", [](RenderSettings& r) { r.showThtModels = false; }, {false, true, true}, true},
      {"smd", [](RenderSettings& r) { r.showSmdModels = false; }, {true, false, true}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    renderSettings.setDefaults();
    c.hide(renderSettings);
    const SceneMesh mesh = boardMesh(board());
    for (int i = 0; i < 3; ++i) {
      const MeshGroup* group = mesh.element(i);
      ASSERT_NE(group, nullptr);
      int red = 0;
      // The model's triangle is the red one 1 mm above the board (lands may be red too).
      for (const MeshVertex& v : group->triangles)
        red += v.colour[0] == 1 && v.colour[1] == 0 && v.position[2] > 0.5f ? 1 : 0;
      EXPECT_EQ(red, c.models[i] ? 3 : 0) << group->group.name;
      bool labelled = false;
      for (const MeshGroup& g : mesh.groups)
        labelled |= g.group.kind == SceneGroupKind::Label && g.group.name == group->group.name;
      EXPECT_EQ(labelled, c.labels && c.models[i]) << group->group.name;
    }
    // Copper stays: the pad and the land are on the board whatever is hidden.
    EXPECT_FALSE(mesh.element(0)->triangles.empty());
    EXPECT_FALSE(mesh.element(1)->triangles.empty());
  }
}

TEST_F(SceneAssembly, MissingModelDrawsTheUnknownStandInFromTheFirstFrame) {
  const std::vector<ModelTriangle> unknown = {{{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {0, 0, 1}}};
  ASSERT_TRUE(writeFile(scratch.file("unknown.xgl"), xglModel(unknown)));
  loadBoard(element("A", "NOSUCH", 0, 0));
  Projection proj(0.5, 20);
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    const auto prims = captureFeedback([&] { document.draw(); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_NEAR(prims[0].vertices[0].b, 1, 1e-3);
  }
}

// Lighting with only GL_LIGHT2, white ambient: lit shapes show their colour,
// everything else comes out black.
void lightOnlyWithTheHighlight() {
  const GLfloat none[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
  for (GLenum light : {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2}) glDisable(light);
  glLightfv(GL_LIGHT2, GL_AMBIENT, white);
  glLightfv(GL_LIGHT2, GL_DIFFUSE, none);
  glLightfv(GL_LIGHT2, GL_SPECULAR, none);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_LIGHTING);
}

TEST_F(SceneAssembly, SelectedElementIsLitByTheHighlightLightAlone) {
  loadBoard(element("A", "CHIP", 0, 0, "", pad(0, 500000)) + element("B", "CHIP", 500000, 0, "", pad(500000, 500000)));
  Projection proj(0.5, 20);
  lightOnlyWithTheHighlight();
  selectedElement = board().Elements.get(0);
  const auto prims = captureFeedback([&] {
    for (CXMLElement* e : board().Elements) drawElement(*e);
  });
  EXPECT_FALSE(glIsEnabled(GL_LIGHT2)) << "switched off after the element";
  // A: model + 8 x 4 pad triangles lit; B: the same, black.
  ASSERT_EQ(prims.size(), 2u * (1 + 32));
  for (size_t i = 0; i < prims.size(); ++i) {
    const auto& v = prims[i].vertices[0];
    const double brightness = v.r + v.g + v.b;
    if (i < 33)
      EXPECT_NEAR(brightness, 1, 1e-3) << i;
    else
      EXPECT_NEAR(brightness, 0, 1e-3) << i;
  }
}

struct Hit {
  GLuint minDepth;
  std::vector<GLuint> names;
};

// Draws the board in selection mode through a pick region of w by h pixels
// centred on window (x, y) of the 2000 by 2000 viewport.
std::vector<Hit> pick(BoardDocument& document, double x, double y, double w, double h) {
  GLuint buffer[1024];
  glSelectBuffer(1024, buffer);
  glRenderMode(GL_SELECT);
  glInitNames();
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluPickMatrix(x, y, w, h, viewport);
  glScaled(0.5, 0.5, 20);
  glMatrixMode(GL_MODELVIEW);
  document.draw();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  const GLint count = glRenderMode(GL_RENDER);
  std::vector<Hit> hits;
  GLuint* p = buffer;
  for (GLint i = 0; i < count; ++i) {
    Hit hit;
    const GLuint n = *p++;
    hit.minDepth = *p++;
    ++p;
    for (GLuint k = 0; k < n; ++k) hit.names.push_back(*p++);
    hits.push_back(hit);
  }
  return hits;
}

TEST_F(SceneAssembly, OnlyComponentModelsCarryNamesAndNamesMapBackToElements) {
  // Elements at (0.5, 0.5) and (1, 1) with pads away from their models; no outline.
  loadBoard(element("R1", "CHIP", 500000, 500000, "", pad(500000, -500000)) +
            element("R2", "CHIP", 1000000, 1000000, "", pad(-500000, -500000)));
  Projection proj(0.5, 20);
  auto window = [](double scene) { return (scene * 0.5 + 1) * Projection::kHalf; };

  // The whole view: names 1 and 2, one each, nothing else named.
  std::set<GLuint> names;
  for (const Hit& h : pick(document, 1000, 1000, 2000, 2000)) {
    EXPECT_LE(h.names.size(), 1u);
    for (GLuint n : h.names) names.insert(n);
  }
  EXPECT_EQ(names, (std::set<GLuint>{1, 2}));

  // On R2's model (its triangle spans 0.01 from (1, 1)).
  std::vector<GLuint> named;
  for (const Hit& h : pick(document, window(1.003), window(1.003), 1, 1))
    for (GLuint n : h.names) named.push_back(n);
  ASSERT_EQ(named.size(), 1u);
  CXMLElement* found = document.elementForPickName(named[0]);
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(found->Name, "R2");
  EXPECT_STREQ(found->Value, "vR2");

  // On a pad only: hits, but none with a name.
  const auto padHits = pick(document, window(-0.5), window(-0.5), 1, 1);
  EXPECT_FALSE(padHits.empty());
  for (const Hit& h : padHits) EXPECT_TRUE(h.names.empty());

  EXPECT_EQ(document.elementForPickName(0), nullptr);
  EXPECT_EQ(document.elementForPickName(3), nullptr);
  EXPECT_EQ(elementForPickName(nullptr, 1), nullptr);
}

TEST_F(SceneAssembly, LoadChecksTheNameAndKeepsTheBoardOnFailure) {
  loadBoard(element("A", "CHIP", 0, 0));
  CXMLWorld* world = document.Reader->Root;
  ASSERT_TRUE(writeFile(scratch.file("upper.XML"), "<BOARD></BOARD>"));
  ASSERT_TRUE(writeFile(scratch.file("b.xml.bak"), "<BOARD></BOARD>"));
  ASSERT_EQ(system(("mkdir -p " + scratch.file("dir.xml") + " && echo '<BOARD/>' > " + scratch.file("dir.xml/plain")).c_str()), 0);
  struct Case {
    const char* name;
    int result;
  } cases[] = {{"b.xml.bak", -1}, {"dir.xml/plain", -1}, {"missing.xml", -1}, {"noext", -1}, {"", -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(document.load(scratch.file(c.name).c_str()), c.result) << c.name;
    EXPECT_EQ(document.Reader->Root, world) << c.name;
  }
  EXPECT_EQ(document.load(nullptr), -1);
  EXPECT_EQ(document.load(scratch.file("upper.XML").c_str()), 0);
  EXPECT_NE(document.Reader->Root, nullptr);
}

TEST_F(SceneAssembly, FileWithoutBoardLoadsAndDrawsNothing) {
  ASSERT_TRUE(writeFile(scratch.file("empty.xml"), "<OTHER><X>1</X></OTHER>"));
  EXPECT_EQ(document.load(scratch.file("empty.xml").c_str()), 0);
  Projection proj(0.5, 20);
  EXPECT_TRUE(captureFeedback([&] { document.draw(); }).empty());
  BoardDocument fresh;
  EXPECT_TRUE(captureFeedback([&] { fresh.draw(); }).empty());
}

TEST_F(SceneAssembly, ReloadReleasesTheListsOfTheOldBoardAndTheSelection) {
  loadBoard("<SIGNALS>" + wireXml(0, 0, 100000, 0, 1, 1000) + "</SIGNALS>" + element("A", "CHIP", 0, 0));
  Projection proj(0.5, 20);
  document.draw();
  const CachedList* wire = document.Cache->find(board().Model->Tracks.data(), RenderPart::Net);  // its net's list
  XGLModel* model = document.Reader->Root->Library->find("CHIP");
  ASSERT_NE(model, nullptr);
  const CachedList* modelEntry = document.Cache->find(model, RenderPart::Model);
  ASSERT_TRUE(wire && modelEntry);
  const unsigned int wireList = wire->id, modelList = modelEntry->id;
  ASSERT_TRUE(glIsList(wireList));
  ASSERT_TRUE(glIsList(modelList));
  selectedElement = board().Elements.get(0);

  ASSERT_EQ(document.load(scratch.file("b.xml").c_str()), 0);
  EXPECT_EQ(selectedElement, nullptr);
  EXPECT_FALSE(glIsList(wireList));
  EXPECT_FALSE(glIsList(modelList));
  EXPECT_EQ(captureFeedback([&] { document.draw(); }).size(), 24u + 1u);  // the wire and the model
}

}  // namespace
