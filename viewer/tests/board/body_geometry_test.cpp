// The board body through feedback mode: faces, walls, centring and how the
// render modes reach the tessellated faces.

#include "board/BoardBody.h"
#include "scene_fixture.h"

using namespace scene_test;
using testing_support::captureFeedback;
using testing_support::countKind;

namespace {

class BodyGeometry : public BoardTest {};

struct Faces {
  std::vector<std::vector<Point>> top, bottom, walls;
};

Faces sortFaces(const Projection& proj, const std::vector<FeedbackPrimitive>& prims) {
  Faces f;
  for (const auto& prim : prims) {
    if (prim.kind != PrimitiveKind::Polygon) continue;
    std::vector<Point> p = points(proj, prim);
    bool allTop = true, allBottom = true;
    for (const Point& q : p) {
      allTop = allTop && std::fabs(q.z) < 1e-5;
      allBottom = allBottom && std::fabs(q.z + 0.01) < 1e-5;
    }
    (allTop ? f.top : allBottom ? f.bottom : f.walls).push_back(p);
  }
  return f;
}

TEST_F(BodyGeometry, RectangleGivesTwoFacesFourWallsAndIsCentred) {
  loadBoard(rectangleOutline(1000000, 800000));
  Projection proj(1, 50);
  const auto prims = captureFeedback([&] { document.draw(); });
  const Faces f = sortFaces(proj, prims);

  double topArea = 0, bottomArea = 0;
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const auto& t : f.top) {
    const double a = polygonArea(t);
    EXPECT_GT(a, 0) << "top face triangles run counter-clockwise";
    topArea += a;
    for (const Point& q : t) {
      minX = std::min(minX, q.x);
      maxX = std::max(maxX, q.x);
      minY = std::min(minY, q.y);
      maxY = std::max(maxY, q.y);
    }
  }
  for (const auto& b : f.bottom) {
    const double a = polygonArea(b);
    EXPECT_LT(a, 0) << "bottom face triangles turn over";
    bottomArea -= a;
  }
  EXPECT_NEAR(topArea, 0.8, 1e-5);
  EXPECT_NEAR(bottomArea, 0.8, 1e-5);
  // Centred: (0, 0)-(1, 0.8) moved by (-0.5, -0.4).
  EXPECT_NEAR(minX, -0.5, 1e-6);
  EXPECT_NEAR(maxX, 0.5, 1e-6);
  EXPECT_NEAR(minY, -0.4, 1e-6);
  EXPECT_NEAR(maxY, 0.4, 1e-6);
  // Four walls of two triangles, each spanning the thickness.
  EXPECT_EQ(f.walls.size(), 8u);
  for (const auto& w : f.walls)
    for (const Point& q : w) EXPECT_TRUE(std::fabs(q.z) < 1e-5 || std::fabs(q.z + 0.01) < 1e-5) << q.z;
  // Body colour with the board alpha.
  for (const auto& prim : prims)
    for (const auto& v : prim.vertices) {
      EXPECT_NEAR(v.r, 0.12, 1e-3);
      EXPECT_NEAR(v.g, 0.75, 1e-3);
      EXPECT_NEAR(v.b, 0.32, 1e-3);
      EXPECT_NEAR(v.a, 1.0, 1e-3);
    }
}

TEST_F(BodyGeometry, BoardAlphaReachesTheBodyColourAtOnce) {
  loadBoard(rectangleOutline(1000000, 800000));
  Projection proj(1, 50);
  captureFeedback([&] { document.draw(); });
  renderSettings.boardAlpha = 0.5f;
  const auto prims = captureFeedback([&] { document.draw(); });
  ASSERT_FALSE(prims.empty());
  for (const auto& prim : prims)
    for (const auto& v : prim.vertices) EXPECT_NEAR(v.a, 0.5, 1e-3);
}

TEST_F(BodyGeometry, WallsFaceOutwardsForACounterClockwiseOutline) {
  loadBoard(rectangleOutline(1000000, 800000));
  GLfloat n[4] = {0, 0, 0, 0};
  // The last wall (x = 0, running down) faces -x: its normal is the current one.
  drawBoardBody(board());
  glGetFloatv(GL_CURRENT_NORMAL, n);
  EXPECT_NEAR(n[0], -1, 1e-6);
  EXPECT_NEAR(n[1], 0, 1e-6);
  EXPECT_NEAR(n[2], 0, 1e-6);
}

struct CentringCase {
  const char* what;
  std::string wires;
  double x, y;
};

TEST_F(BodyGeometry, CentringBoxAlwaysHoldsTheOriginAndOnlyOutlineWires) {
  const CentringCase cases[] = {
      {"rectangle", rectangleOutline(1000000, 800000), -0.5, -0.4},
      {"away from the origin", wireXml(2000000, 0, 3000000, 1000000, 20), -1.5, -0.5},
      {"negative corner", wireXml(-2000000, -1000000, 0, 0, 20), -1.0, -0.5},
      {"other layers ignored", wireXml(0, 0, 4000000, 4000000, 21) + wireXml(0, 0, 2000000, 2000000, 1), 0, 0},
      {"no outline", "", 0, 0},
  };
  for (const CentringCase& c : cases) {
    SCOPED_TRACE(c.what);
    loadBoard(c.wires);
    const BoardCentring shift = boardCentring(board());
    EXPECT_NEAR(shift.x, c.x, 1e-12);
    EXPECT_NEAR(shift.y, c.y, 1e-12);
  }
}

TEST_F(BodyGeometry, OtherLayersAddNoBodyAndNoOutlineNoFaces) {
  loadBoard(wireXml(0, 0, 1000000, 0, 21) + wireXml(1000000, 0, 1000000, 1000000, 21) +
            wireXml(1000000, 1000000, 0, 0, 21));
  Projection proj(1, 50);
  EXPECT_TRUE(captureFeedback([&] { drawBoardBody(board()); }).empty());
}

TEST_F(BodyGeometry, WireframeOutlinesTheFirstTriangleOfEachPrimitiveInBlack) {
  loadBoard(rectangleOutline(1000000, 800000));
  Projection proj(1, 50);
  const int shaded = static_cast<int>(sortFaces(proj, captureFeedback([&] { drawBoardBody(board()); })).top.size());
  renderSettings.applyRenderMode(1);
  const auto prims = captureFeedback([&] { drawBoardBody(board()); });
  for (const auto& prim : prims) {
    ASSERT_EQ(prim.kind, PrimitiveKind::Line);
    for (const auto& v : prim.vertices) {
      EXPECT_EQ(v.r, 0);
      EXPECT_EQ(v.g, 0);
      EXPECT_EQ(v.b, 0);
    }
  }
  // Walls: 4 quads of 6 edges = 24 lines; faces: 3 lines per primitive.
  const int faceLines = static_cast<int>(prims.size()) - 24;
  EXPECT_GT(faceLines, 0);
  EXPECT_EQ(faceLines % 6, 0) << "three edges per face primitive, on both faces";
  EXPECT_LE(faceLines / 2, 3 * shaded);
}

TEST_F(BodyGeometry, VerticesModeShowsOnlyTheWallCorners) {
  loadBoard(rectangleOutline(1000000, 800000));
  Projection proj(1, 50);
  renderSettings.applyRenderMode(0);
  const auto prims = captureFeedback([&] { drawBoardBody(board()); });
  EXPECT_EQ(countKind(prims, PrimitiveKind::Point), 16);
  EXPECT_EQ(prims.size(), 16u);
}

}  // namespace
