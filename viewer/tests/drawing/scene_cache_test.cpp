// The display lists kept for vias, pads and lands draw exactly what
// the objects draw when worked out anew, in every render mode, and changes of
// mode, board alpha and highlight take effect at once.

#include <GL/glu.h>

#include "board/CXMLElement.h"
#include "board/CXMLWorld.h"
#include "drawing/BoardScene.h"
#include "models/ModelLibrary.h"
#include "pcb/Board.h"
#include "scene/RenderCache.h"
#include "scene_fixture.h"
#include "testing/Image.h"

using namespace scene_test;
using testing_support::captureFeedback;

namespace {

const std::vector<ModelTriangle> kChip = {{{{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, {1, 0, 0}}};

std::string via(int x, int y, int shape) {
  return "<VIAS><X>" + std::to_string(x) + "</X><Y>" + std::to_string(y) + "</Y><DRILL>20000</DRILL><SHAPE>" +
         std::to_string(shape) + "</SHAPE></VIAS>";
}

std::string pad(int x, int y, int angle, int shape, int elongation) {
  return "<PAD><X>" + std::to_string(x) + "</X><Y>" + std::to_string(y) + "</Y><ANGLE>" + std::to_string(angle) +
         "</ANGLE><DRILL>30000</DRILL><SHAPE>" + std::to_string(shape) + "</SHAPE><ELONGATION>" +
         std::to_string(elongation) + "</ELONGATION></PAD>";
}

std::string smd(int x, int y, int angle) {
  return "<SMD><X>" + std::to_string(x) + "</X><Y>" + std::to_string(y) + "</Y><ANGLE>" + std::to_string(angle) +
         "</ANGLE><DX>40001</DX><DY>20003</DY></SMD>";
}

std::string elementXml(const std::string& name, int x, int y, int angle, int mirror, const std::string& copper) {
  return "<ELEMENTS><NAME>" + name + "</NAME><X>" + std::to_string(x) + "</X><Y>" + std::to_string(y) +
         "</Y><ANGLE>" + std::to_string(angle) + "</ANGLE><MIRROR>" + std::to_string(mirror) +
         "</MIRROR><PACKAGE><NAME>CHIP</NAME>" + copper + "</PACKAGE></ELEMENTS>";
}

class SceneCache : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ASSERT_TRUE(writeFile(scratch.file("CHIP.xgl"), xglModel(kChip)));
    selectedElement = nullptr;
    loadBoard(layerXml(1, 4) + layerXml(16, 1) + layerXml(2, 99) + rectangleOutline(1000000, 800000) +
              wireXml(0, 0, 300000, 200000, 1, 5000) + "<SIGNALS>" + wireXml(100000, 100000, 400000, 100000, 16, 8000) +
              via(100000, 100000, 0) + via(200000, 100000, 1) + via(300000, 100000, 2) + via(350000, 100000, 5) +
              "</SIGNALS><SIGNALS>" + wireXml(0, 700000, 900000, 700000, 2, 3000) + "</SIGNALS>" +
              elementXml("A", 500000, 400000, 30, 0,
                         pad(450000, 350000, 0, 1, 0) + pad(550000, 350000, 45, 3, 100) +
                             pad(600000, 350000, 90, 4, 200) + pad(650000, 350000, 10, 0, 0) +
                             pad(700000, 350000, 0, 7, 0) + smd(500000, 500000, 30) + smd(550000, 500000, 120)) +
              elementXml("B", 200000, 600000, 0, 1, smd(200000, 600000, 0) + pad(250000, 650000, 0, 2, 0)) +
              "<ELEMENTS><NAME>C</NAME></ELEMENTS>");
  }
  void TearDown() override {
    selectedElement = nullptr;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    BoardTest::TearDown();
  }

  // One frame in render mode, which compiles whatever lists are stale.
  void renderFrame() {
    cached();
    glFinish();
  }
  // The board through the document, and worked out anew; the caller of a
  // board's drawing keeps the matrix around it.
  void cached() {
    glPushMatrix();
    document.draw();
    glPopMatrix();
  }
  // The list of the first via's net (its tracks and vias), kept under the
  // net's first track.
  const CachedList* viaNetList() {
    const pcb::Board& model = *board().Model;
    for (const pcb::Track& track : model.Tracks)
      if (track.Net == model.Vias.front().Net && track.Layer != pcb::NoLayer)
        return document.Cache->find(&track, RenderPart::Net);
    return nullptr;
  }
  void direct() {
    glPushMatrix();
    drawBoardUncached(board());
    glPopMatrix();
  }

  // A 256 by 256 view of the whole board with depth testing, for pictures.
  void pictureView() {
    testing_support::resetMatrices(256, 256);
    glMatrixMode(GL_PROJECTION);
    glScaled(1.6, 1.6, 20);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
  }
  // The picture that draw leaves.
  testing_support::RgbImage picture(const std::function<void()>& draw) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw();
    glFinish();
    return testing_support::grabFramebuffer(0, 0, 256, 256);
  }
  // A new list holding the board as the document draws it, compiled without
  // a GL error.
  GLuint compileWholeBoard() {
    while (glGetError() != GL_NO_ERROR) {
    }
    const GLuint whole = glGenLists(1);
    glNewList(whole, GL_COMPILE);
    cached();
    glEndList();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return whole;
  }
};

void expectSame(const std::vector<FeedbackPrimitive>& cached, const std::vector<FeedbackPrimitive>& direct) {
  ASSERT_EQ(cached.size(), direct.size());
  for (size_t i = 0; i < cached.size(); ++i) {
    ASSERT_EQ(cached[i].kind, direct[i].kind) << i;
    ASSERT_EQ(cached[i].vertices.size(), direct[i].vertices.size()) << i;
    for (size_t k = 0; k < cached[i].vertices.size(); ++k) {
      const auto& a = cached[i].vertices[k];
      const auto& b = direct[i].vertices[k];
      EXPECT_NEAR(a.x, b.x, 2e-3) << i;
      EXPECT_NEAR(a.y, b.y, 2e-3) << i;
      EXPECT_NEAR(a.z, b.z, 1e-6) << i;
      EXPECT_NEAR(a.r, b.r, 1e-6) << i;
      EXPECT_NEAR(a.g, b.g, 1e-6) << i;
      EXPECT_NEAR(a.b, b.b, 1e-6) << i;
      EXPECT_NEAR(a.a, b.a, 1e-6) << i;
    }
  }
}

TEST_F(SceneCache, ListsDrawWhatTheObjectsDrawInEveryMode) {
  Projection proj(1, 20);
  // Through every mode and back, so each switch rebuilds the lists.
  for (int mode : {4, 3, 2, 1, 0, 4}) {
    SCOPED_TRACE(kRenderModeCaptions[mode]);
    renderSettings.applyRenderMode(mode);
    renderFrame();
    ASSERT_NE(document.Cache, nullptr);
    const CachedList* copper = document.Cache->find(board().Elements.get(0), RenderPart::Copper);
    const CachedList* vias = viaNetList();
    ASSERT_TRUE(copper && vias);
    EXPECT_TRUE(glIsList(copper->id));
    EXPECT_TRUE(glIsList(vias->id));
    EXPECT_EQ(copper->mode, mode);
    const auto throughLists = captureFeedback([&] { cached(); });
    EXPECT_GT(throughLists.size(), 100u);
    expectSame(throughLists, captureFeedback([&] { direct(); }));
  }
}

// A cache of the shared parts keeps a list of the model that both elements
// use and nothing of the board's own parts, and draws the same.
TEST_F(SceneCache, SharedPartsCacheKeepsOnlyModelListsAndDrawsTheSame) {
  Projection proj(1, 20);
  BoardDocument shared("", CachedParts::Shared);
  ASSERT_EQ(shared.load(scratch.file("b.xml").c_str()), 0);
  auto draw = [&] {
    glPushMatrix();
    shared.draw();
    glPopMatrix();
  };
  draw();
  glFinish();
  ASSERT_NE(shared.Cache, nullptr);
  const XGLModel* chip = shared.Reader->Root->Library->find("CHIP");
  ASSERT_NE(chip, nullptr);
  const CachedList* model = shared.Cache->find(chip, RenderPart::Model);
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(glIsList(model->id));
  EXPECT_EQ(shared.Cache->listCount(), 1u);
  expectSame(captureFeedback(draw), captureFeedback([&] { direct(); }));
}

TEST_F(SceneCache, FlagsSetWithoutAModeAlsoRebuildTheLists) {
  Projection proj(1, 20);
  renderFrame();
  auto greenCount = [&] {
    int green = 0;
    for (const auto& p : captureFeedback([&] { cached(); })) {
      const auto& v = p.vertices[0];
      green += v.r == 0 && v.g == 1 && v.b == 0;
    }
    return green;
  };
  EXPECT_GT(greenCount(), 100);  // vias and pads
  renderSettings.useColors = false;
  renderFrame();
  EXPECT_EQ(greenCount(), 0);
  renderSettings.useColors = true;
  EXPECT_GT(greenCount(), 100);
}

TEST_F(SceneCache, BoardAlphaTakesEffectAtOnce) {
  Projection proj(1, 20);
  renderFrame();
  renderSettings.boardAlpha = 0.25f;
  const auto prims = captureFeedback([&] { cached(); });
  // The body is drawn last: its 8 face triangles (at least) carry the new alpha.
  int translucent = 0;
  for (const auto& p : prims) translucent += std::fabs(p.vertices[0].a - 0.25) < 1e-6;
  EXPECT_GE(translucent, 12);  // two faces and eight wall triangles
  expectSame(prims, captureFeedback([&] { direct(); }));
}

TEST_F(SceneCache, HighlightFollowsTheSelectionAtOnce) {
  Projection proj(1, 20);
  renderFrame();
  const GLfloat none[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
  for (GLenum light : {GL_LIGHT0, GL_LIGHT1}) glDisable(light);
  glLightfv(GL_LIGHT2, GL_AMBIENT, white);
  glLightfv(GL_LIGHT2, GL_DIFFUSE, none);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_LIGHTING);
  auto litCount = [&] {
    int lit = 0;
    for (const auto& p : captureFeedback([&] { cached(); }))
      lit += p.vertices[0].r + p.vertices[0].g + p.vertices[0].b > 0.01;
    return lit;
  };
  EXPECT_EQ(litCount(), 0);
  selectedElement = board().Elements.get(1);  // B: model, one octagon pad, one land
  EXPECT_EQ(litCount(), 1 + 2 * 8 * 2 + 2 * 2);
  selectedElement = board().Elements.get(0);
  const int litA = litCount();
  EXPECT_GT(litA, 1 + 4 * 2 * 2);
  selectedElement = nullptr;
  EXPECT_EQ(litCount(), 0);
}

TEST_F(SceneCache, PickFindsTheSameNamesAsTheDirectDrawing) {
  Projection proj(1, 20);
  renderFrame();
  auto names = [&](const std::function<void()>& draw) {
    GLuint buffer[1024];
    glSelectBuffer(1024, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    draw();
    const GLint hits = glRenderMode(GL_RENDER);
    return std::vector<GLuint>(buffer, buffer + (hits > 0 ? 64 : 0));
  };
  const auto throughLists = names([&] { cached(); });
  const auto anew = names([&] { direct(); });
  EXPECT_FALSE(throughLists.empty());
  EXPECT_EQ(throughLists, anew);
}

TEST_F(SceneCache, ListsGoWithTheBoard) {
  Projection proj(1, 20);
  renderFrame();
  const CachedList* copper = document.Cache->find(board().Elements.get(0), RenderPart::Copper);
  const CachedList* vias = viaNetList();
  ASSERT_TRUE(copper && vias);
  const unsigned int lists[2] = {copper->id, vias->id};
  for (unsigned int id : lists) ASSERT_TRUE(glIsList(id));
  ASSERT_EQ(document.load(scratch.file("b.xml").c_str()), 0);
  for (unsigned int id : lists) EXPECT_FALSE(glIsList(id));
}

// The window's first frame of an XML board draws it directly, and the next
// one compiles its lists; every frame gives the same picture. A pick before
// the first frame leaves it the first.
TEST_F(SceneCache, WindowsFirstFrameDrawsDirectlyAndTheNextCompiles) {
  document.DirectFirstDraw = true;
  ASSERT_EQ(document.load(scratch.file("b.xml").c_str()), 0);
  pictureView();
  const auto anew = picture([&] { direct(); });
  auto copperList = [&] {
    const CachedList* copper = document.Cache->find(board().Elements.get(0), RenderPart::Copper);
    return copper ? copper->id : 0u;
  };
  GLuint buffer[64];
  glSelectBuffer(64, buffer);
  glRenderMode(GL_SELECT);
  cached();
  glRenderMode(GL_RENDER);
  const auto first = picture([&] { cached(); });
  EXPECT_EQ(copperList(), 0u);
  EXPECT_EQ(document.Cache->listCount(), 0u);
  const auto second = picture([&] { cached(); });
  const unsigned int compiled = copperList();
  EXPECT_TRUE(glIsList(compiled));
  const auto third = picture([&] { cached(); });
  EXPECT_EQ(copperList(), compiled) << "replayed, not compiled again";
  for (const auto* drawn : {&first, &second, &third}) {
    const auto result = testing_support::compareImages(*drawn, anew, 0, 0.0);
    EXPECT_TRUE(result.same) << result.message;
  }
  // A board opened anew starts over.
  ASSERT_EQ(document.load(scratch.file("b.xml").c_str()), 0);
  picture([&] { cached(); });
  EXPECT_EQ(copperList(), 0u);
}

// Feedback and selection modes cannot replay a list that holds the body (the
// tessellator's fans next to triangles), so this one compares pictures.
TEST_F(SceneCache, CompilingTheWholeBoardIntoOneListReusesTheCache) {
  pictureView();
  renderFrame();
  const GLuint whole = compileWholeBoard();
  const auto replayed = picture([&] { glCallList(whole); });
  const auto anew = picture([&] { direct(); });
  glDeleteLists(whole, 1);
  const auto result = testing_support::compareImages(replayed, anew, 0, 0.0);
  EXPECT_TRUE(result.same) << result.message;
  int lit = 0;
  for (size_t i = 0; i < anew.pixels.size(); ++i) lit += anew.pixels[i] != 0;
  EXPECT_GT(lit, 1000) << "the board is in the picture";
}

// A board drawn for the first time while another list is being compiled puts
// its geometry into that list rather than compiling lists of its own.
TEST_F(SceneCache, FirstDrawInsideAnotherListsCompilationGoesIntoThatList) {
  pictureView();
  const GLuint whole = compileWholeBoard();
  EXPECT_EQ(document.Cache->listCount(), 0u);
  const auto replayed = picture([&] { glCallList(whole); });
  const auto anew = picture([&] { direct(); });
  glDeleteLists(whole, 1);
  const auto result = testing_support::compareImages(replayed, anew, 0, 0.0);
  EXPECT_TRUE(result.same) << result.message;
}

}  // namespace
