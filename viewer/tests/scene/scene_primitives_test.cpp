// The scene primitives through feedback mode: what each render mode turns a
// triangle and a quadrilateral into, and the colours and normals they carry.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "scene/RenderSettings.h"
#include "scene/ScenePrimitives.h"
#include "testing/Feedback.h"
#include "testing/GlContext.h"

using testing_support::captureFeedback;
using testing_support::countKind;
using testing_support::FeedbackPrimitive;
using testing_support::PrimitiveKind;

namespace {

class ScenePrimitives : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 2 by 2 viewport and identity matrices: window x = scene x + 1.
    ASSERT_TRUE(testing_support::ensureGlContext(2, 2)) << "no X display";
    renderSettings.setDefaults();
  }
  void TearDown() override { renderSettings.setDefaults(); }
};

const SceneVertex kTriangle[3] = {{-0.5, -0.5, 0}, {0.5, -0.5, 0}, {0, 0.5, 0}};
const SceneVertex kQuad[4] = {{-0.5, -0.5, 0}, {0.5, -0.5, 0}, {0.5, 0.5, 0}, {-0.5, 0.5, 0}};

struct ModeCase {
  int mode;
  PrimitiveKind kind;
  int triangleCount;  // primitives of that kind from one triangle
  int quadCount;      // and from one quadrilateral
  bool black;
};

const ModeCase kModeCases[] = {
    {0, PrimitiveKind::Point, 3, 4, false},
    {1, PrimitiveKind::Line, 3, 6, true},
    {2, PrimitiveKind::Line, 3, 6, false},
    {3, PrimitiveKind::Polygon, 1, 2, false},
    {4, PrimitiveKind::Polygon, 1, 2, false},
};

void expectColour(const std::vector<FeedbackPrimitive>& prims, float r, float g, float b, float a) {
  for (const auto& p : prims)
    for (const auto& v : p.vertices) {
      EXPECT_NEAR(v.r, r, 1e-3);
      EXPECT_NEAR(v.g, g, 1e-3);
      EXPECT_NEAR(v.b, b, 1e-3);
      EXPECT_NEAR(v.a, a, 1e-3);
    }
}

TEST_F(ScenePrimitives, EveryModeTurnsATriangleAndAQuadIntoItsPrimitives) {
  for (const ModeCase& c : kModeCases) {
    SCOPED_TRACE(kRenderModeCaptions[c.mode]);
    ASSERT_TRUE(renderSettings.applyRenderMode(c.mode));
    auto tri = captureFeedback([] {
      sceneColor(0.2, 0.4, 0.6, 0.5);
      drawTriangle(kTriangle);
    });
    EXPECT_EQ(static_cast<int>(tri.size()), c.triangleCount);
    EXPECT_EQ(countKind(tri, c.kind), c.triangleCount);
    if (c.black)
      expectColour(tri, 0, 0, 0, 0.5f);
    else
      expectColour(tri, 0.2f, 0.4f, 0.6f, 0.5f);

    auto quad = captureFeedback([] {
      sceneColor(0.2, 0.4, 0.6, 0.5);
      drawQuad(kQuad);
    });
    EXPECT_EQ(static_cast<int>(quad.size()), c.quadCount);
    EXPECT_EQ(countKind(quad, c.kind), c.quadCount);
  }
}

TEST_F(ScenePrimitives, EdgesFollowTheCornerOrder) {
  renderSettings.applyRenderMode(2);
  auto tri = captureFeedback([] { drawTriangle(kTriangle); });
  ASSERT_EQ(tri.size(), 3u);
  // A-B, B-C, C-A in window coordinates (scene + 1).
  const float expected[3][4] = {{0.5f, 0.5f, 1.5f, 0.5f}, {1.5f, 0.5f, 1.0f, 1.5f}, {1.0f, 1.5f, 0.5f, 0.5f}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(tri[i].vertices[0].x, expected[i][0], 1e-4);
    EXPECT_NEAR(tri[i].vertices[0].y, expected[i][1], 1e-4);
    EXPECT_NEAR(tri[i].vertices[1].x, expected[i][2], 1e-4);
    EXPECT_NEAR(tri[i].vertices[1].y, expected[i][3], 1e-4);
  }
  // Quad: A-B, B-C, C-A, then C-D, D-A, A-C.
  auto quad = captureFeedback([] { drawQuad(kQuad); });
  ASSERT_EQ(quad.size(), 6u);
  EXPECT_NEAR(quad[3].vertices[0].x, 1.5f, 1e-4);  // C
  EXPECT_NEAR(quad[3].vertices[0].y, 1.5f, 1e-4);
  EXPECT_NEAR(quad[3].vertices[1].x, 0.5f, 1e-4);  // D
  EXPECT_NEAR(quad[3].vertices[1].y, 1.5f, 1e-4);
  EXPECT_NEAR(quad[5].vertices[0].x, 0.5f, 1e-4);  // A
  EXPECT_NEAR(quad[5].vertices[1].x, 1.5f, 1e-4);  // C
  EXPECT_NEAR(quad[5].vertices[1].y, 1.5f, 1e-4);
}

TEST_F(ScenePrimitives, QuadSplitsIntoABCAndACD) {
  auto quad = captureFeedback([] { drawQuad(kQuad); });
  ASSERT_EQ(quad.size(), 2u);
  ASSERT_EQ(quad[1].vertices.size(), 3u);
  EXPECT_NEAR(quad[1].vertices[0].x, 0.5f, 1e-4);  // A
  EXPECT_NEAR(quad[1].vertices[1].y, 1.5f, 1e-4);  // C
  EXPECT_NEAR(quad[1].vertices[2].x, 0.5f, 1e-4);  // D
  EXPECT_NEAR(quad[1].vertices[2].y, 1.5f, 1e-4);
}

TEST_F(ScenePrimitives, WireframeColoursAreBlackWithTheirAlpha) {
  renderSettings.applyRenderMode(1);
  GLdouble c[4];
  sceneColor(1, 0.5, 0.25, 0.3);
  glGetDoublev(GL_CURRENT_COLOR, c);
  EXPECT_NEAR(c[0], 0, 1e-6);
  EXPECT_NEAR(c[1], 0, 1e-6);
  EXPECT_NEAR(c[2], 0, 1e-6);
  EXPECT_NEAR(c[3], 0.3, 1e-6);
  renderSettings.applyRenderMode(2);
  sceneColor(1, 0.5, 0.25, 0.3);
  glGetDoublev(GL_CURRENT_COLOR, c);
  EXPECT_NEAR(c[0], 1, 1e-6);
  EXPECT_NEAR(c[1], 0.5, 1e-6);
}

TEST(FaceNormal, PointsUpForCounterClockwiseAndIsZeroWhenDegenerate) {
  SceneVertex n = faceNormal(kTriangle[0], kTriangle[1], kTriangle[2]);
  EXPECT_DOUBLE_EQ(n.x, 0);
  EXPECT_DOUBLE_EQ(n.y, 0);
  EXPECT_NEAR(n.z, 1, 1e-7);
  SceneVertex d = faceNormal({1, 1, 0}, {1, 1, 0}, {2, 3, 0});
  EXPECT_EQ(d.x, 0);
  EXPECT_EQ(d.y, 0);
  EXPECT_EQ(d.z, 0);
  // Clockwise: down; the length is rounded to single precision.
  SceneVertex down = faceNormal({0, 0, 0}, {0, 3, 0}, {3, 0, 0});
  EXPECT_DOUBLE_EQ(down.z, -9.0 / static_cast<double>(9.0f));
}

TEST_F(ScenePrimitives, DegenerateTriangleIsStillEmitted) {
  const SceneVertex degenerate[3] = {{0, 0, 0}, {0, 0, 0}, {0.5, 0.5, 0}};
  renderSettings.applyRenderMode(2);
  EXPECT_EQ(captureFeedback([&] { drawTriangle(degenerate); }).size(), 3u);
}

// The last normal sent stays current after drawing, which shows which normals
// the triangle carried.
SceneVertex lastNormal() {
  GLdouble n[3];
  glGetDoublev(GL_CURRENT_NORMAL, n);
  return {n[0], n[1], n[2]};
}

TEST_F(ScenePrimitives, GivenNormalsAreUnitScaledUnlessFlatShading) {
  const SceneVertex normals[3] = {{0, 0, 2}, {0, 3, 0}, {4, 0, 0}};
  glNormal3d(9, 9, 9);
  drawTriangle(kTriangle, normals);  // gouraud: the given normals
  SceneVertex n = lastNormal();
  EXPECT_NEAR(n.x, 1, 1e-6);
  EXPECT_NEAR(n.y, 0, 1e-6);
  renderSettings.applyRenderMode(3);  // flat: the face normal
  drawTriangle(kTriangle, normals);
  n = lastNormal();
  EXPECT_NEAR(n.x, 0, 1e-6);
  EXPECT_NEAR(n.z, 1, 1e-6);
  renderSettings.applyRenderMode(4);  // gouraud without normals: face normal
  drawTriangle(kTriangle);
  EXPECT_NEAR(lastNormal().z, 1, 1e-6);
}

TEST_F(ScenePrimitives, VerticesModeSendsNoNormals) {
  renderSettings.applyRenderMode(0);
  glNormal3d(0.25, 0.5, 0.75);
  drawTriangle(kTriangle);
  drawQuad(kQuad);
  SceneVertex n = lastNormal();
  EXPECT_NEAR(n.x, 0.25, 1e-6);
  EXPECT_NEAR(n.z, 0.75, 1e-6);
}

TEST(ReverseVertices, SwapsEndsInPlace) {
  SceneVertex v[4] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
  reverseVertices(v, 3);
  EXPECT_EQ(v[0].x, 3);
  EXPECT_EQ(v[1].x, 2);
  EXPECT_EQ(v[2].x, 1);
  EXPECT_EQ(v[3].x, 4);
  reverseVertices(v, 4);
  EXPECT_EQ(v[0].x, 4);
  EXPECT_EQ(v[3].x, 3);
}

TEST(RenderSettingsModes, ModeTableSetsTheDerivedFlags) {
  struct Row {
    int mode;
    bool drawEdges, useColors, drawVertices, flatShading;
  };
  const Row rows[] = {{0, false, true, true, true},
                      {1, true, false, false, true},
                      {2, true, true, false, true},
                      {3, false, true, false, true},
                      {4, false, true, false, false}};
  RenderSettings s;
  for (const Row& r : rows) {
    ASSERT_TRUE(s.applyRenderMode(r.mode));
    EXPECT_EQ(s.renderMode, r.mode);
    EXPECT_EQ(s.drawEdges, r.drawEdges) << r.mode;
    EXPECT_EQ(s.useColors, r.useColors) << r.mode;
    EXPECT_EQ(s.drawVertices, r.drawVertices) << r.mode;
    EXPECT_EQ(s.flatShading, r.flatShading) << r.mode;
  }
  EXPECT_FALSE(s.applyRenderMode(5));
  EXPECT_FALSE(s.applyRenderMode(-1));
  EXPECT_EQ(s.renderMode, 4);
  s.boardAlpha = 0.25f;
  s.track = false;
  s.setDefaults();
  EXPECT_EQ(s.boardAlpha, 1.0f);
  EXPECT_TRUE(s.track);
  EXPECT_EQ(s.lightPosition[2], 1.0);
  EXPECT_FALSE(s.flatShading);
}

}  // namespace
