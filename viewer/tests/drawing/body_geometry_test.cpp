// The board body through feedback mode: faces, walls, centring and how the
// render modes reach the tessellated faces.

#include <algorithm>

#include "drawing/BoardBody.h"
#include "drawing/BoardScene.h"
#include "drawing/DrawContext.h"
#include "pcb/Board.h"
#include "scene/GlSink.h"
#include "look/LookColours.h"
#include "scene/SceneMesh.h"
#include "scene_fixture.h"

using namespace scene_test;
using testing_support::captureFeedback;
using testing_support::countKind;

namespace {

// Empty fixture: every test below runs with BoardTest's setup and calls its loadBoard, board(),
// document, renderSettings and scratch as they stand.
class BodyGeometry : public BoardTest {};

// Polygons grouped by height: top holds those lying wholly at z = 0, bottom those wholly at z =
// -0.01, and walls all the rest.
struct Faces {
  std::vector<std::vector<Point>> top, bottom, walls;
};

// Lines and points are dropped, so only polygon primitives are sorted. A polygon counts as top or
// bottom only if every vertex lies within 1e-5 of that plane, so a wall triangle with corners on
// both planes lands in walls.
Faces sortFaces(const Projection& proj, const std::vector<FeedbackPrimitive>& prims) {
  Faces f;
  for (const auto& prim : prims) {
    if (prim.kind != PrimitiveKind::Polygon) continue;
    std::vector<Point> p = points(proj, prim);
    // Both flags start true and are only ever cleared; the top test is tried before the bottom
    // one.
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
  // 1,000,000 by 800,000 file units gives the 1 x 0.8 scene-unit rectangle that the areas and
  // bounds below expect.
  loadBoard(rectangleOutline(1000000, 800000));
  Projection proj(1, 50);
  // Drawn through the document, so the outline is centred before it is drawn.
  const auto prims = captureFeedback([&] { document.draw(); });
  const Faces f = sortFaces(proj, prims);

  // Areas are summed over every triangle, because a face may come as several triangles; only the
  // totals must reach 1 x 0.8 = 0.8.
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
  // Seen from above, bottom triangles run clockwise, so their signed area is negative and is
  // subtracted to give a positive total.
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
  // Walls have no vertices between the two faces: every corner sits on z = 0 or z = -0.01.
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
  // First draw at the default alpha; the second draw, straight after boardAlpha changes, must
  // already show 0.5. A result kept from the first draw would fail here.
  captureFeedback([&] { document.draw(); });
  renderSettings.boardAlpha = 0.5f;
  const auto prims = captureFeedback([&] { document.draw(); });
  // Without this guard an empty capture would pass the alpha loop with nothing checked.
  ASSERT_FALSE(prims.empty());
  for (const auto& prim : prims)
    for (const auto& v : prim.vertices) EXPECT_NEAR(v.a, 0.5, 1e-3);
}

TEST_F(BodyGeometry, WallsFaceOutwardsForACounterClockwiseOutline) {
  loadBoard(rectangleOutline(1000000, 800000));
  // Zeroed first, so a normal that is never set fails the x check.
  GLfloat n[4] = {0, 0, 0, 0};
  // The last wall (x = 0, running down) faces -x: its normal is the current one.
  drawBoardBody(board());
  // GL keeps the last normal given, so this reads only the final wall's normal; the test depends
  // on the x = 0 side being drawn last.
  glGetFloatv(GL_CURRENT_NORMAL, n);
  EXPECT_NEAR(n[0], -1, 1e-6);
  EXPECT_NEAR(n[1], 0, 1e-6);
  EXPECT_NEAR(n[2], 0, 1e-6);
}

// One centring case: the outline wires as XML and the shift expected in x and y, in scene units.
struct CentringCase {
  const char* what;
  std::string wires;
  double x, y;
};

TEST_F(BodyGeometry, CentringMovesTheMiddleOfTheOutlineBoxToTheOrigin) {
  // The expected shift is minus the centre of the box around the layer-20 wires. For example, the
  // single wire (2, 0)-(3, 1) has its centre at (2.5, 0.5), giving (-2.5, -0.5). Open wires still
  // count, wires on layers 21 and 1 are ignored, and no outline gives no shift.
  const CentringCase cases[] = {
      {"rectangle", rectangleOutline(1000000, 800000), -0.5, -0.4},
      {"away from the origin", wireXml(2000000, 0, 3000000, 1000000, 20), -2.5, -0.5},
      {"100 to 180 mm", wireXml(1000000, 500000, 1800000, 500000, 20) + wireXml(1800000, 500000, 1800000, 900000, 20),
       -1.4, -0.7},
      {"negative corner", wireXml(-2000000, -1000000, 0, 0, 20), 1.0, 0.5},
      {"other layers ignored", wireXml(0, 0, 4000000, 4000000, 21) + wireXml(0, 0, 2000000, 2000000, 1), 0, 0},
      {"no outline", "", 0, 0},
  };
  for (const CentringCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Reloaded for each case, so each shift comes only from that case's wires.
    loadBoard(c.wires);
    const BoardCentring shift = boardCentring(board());
    // A tolerance of 1e-12 means the shift must be exact to double rounding.
    EXPECT_NEAR(shift.x, c.x, 1e-12);
    EXPECT_NEAR(shift.y, c.y, 1e-12);
  }
}

TEST_F(BodyGeometry, OutlineAwayFromTheOriginIsDrawnAroundIt) {
  // A 0.8 x 0.6 rectangle from (1, 0) to (1.8, 0.6); its centre (1.4, 0.3) is moved to the origin,
  // so the top face spans ±0.4 by ±0.3.
  loadBoard(wireXml(1000000, 0, 1800000, 0, 20) + wireXml(1800000, 0, 1800000, 600000, 20) +
            wireXml(1800000, 600000, 1000000, 600000, 20) + wireXml(1000000, 600000, 1000000, 0, 20));
  Projection proj(1, 50);
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const auto& face : sortFaces(proj, captureFeedback([&] { document.draw(); })).top)
    for (const Point& q : face) {
      minX = std::min(minX, q.x);
      maxX = std::max(maxX, q.x);
      minY = std::min(minY, q.y);
      maxY = std::max(maxY, q.y);
    }
  EXPECT_NEAR(minX, -0.4, 1e-6);
  EXPECT_NEAR(maxX, 0.4, 1e-6);
  EXPECT_NEAR(minY, -0.3, 1e-6);
  EXPECT_NEAR(maxY, 0.3, 1e-6);
}

// The closed outline through the given corners (file units) on layer 20.
std::string polygonOutline(const std::vector<std::pair<int, int>>& corners) {
  std::string wires;
  for (size_t i = 0; i < corners.size(); ++i) {
    const auto& a = corners[i];
    // The modulo joins the last corner back to the first, so n corners give n wires and an empty
    // list gives an empty string.
    const auto& b = corners[(i + 1) % corners.size()];
    wires += wireXml(a.first, a.second, b.first, b.second, 20);
  }
  return wires;
}

TEST_F(BodyGeometry, CrossingOutlineKeepsItsFaces) {
  // A bow tie: the edges cross at (0.5, 0.5); odd winding fills both halves.
  loadBoard(polygonOutline({{0, 0}, {1000000, 1000000}, {1000000, 0}, {0, 1000000}}));
  Projection proj(1, 50);
  // Calls drawBoardBody directly instead of document.draw, so only the body's primitives are
  // captured.
  const Faces f = sortFaces(proj, captureFeedback([&] { drawBoardBody(board()); }));
  double top = 0, bottom = 0;
  // Magnitudes are taken because the two halves of the bow tie wind opposite ways and their signed
  // areas would cancel. Each half is a triangle of 1 x 0.5 / 2 = 0.25, so each face totals 0.5.
  for (const auto& t : f.top) top += std::fabs(polygonArea(t));
  for (const auto& b : f.bottom) bottom += std::fabs(polygonArea(b));
  EXPECT_NEAR(top, 0.5, 1e-5);
  EXPECT_NEAR(bottom, 0.5, 1e-5);
}

TEST_F(BodyGeometry, OtherLayersAddNoBodyAndNoOutlineNoFaces) {
  // A closed triangle on layer 21 only. With no layer-20 wire there are no faces and no walls, so
  // the capture must be empty.
  loadBoard(wireXml(0, 0, 1000000, 0, 21) + wireXml(1000000, 0, 1000000, 1000000, 21) +
            wireXml(1000000, 1000000, 0, 0, 21));
  Projection proj(1, 50);
  EXPECT_TRUE(captureFeedback([&] { drawBoardBody(board()); }).empty());
}

// The body comes from the board's model: its outline is the Edge.Cuts lines
// in their order, as thick as the board being drawn; other shapes (a
// signal's wire on the outline's layer, arcs, other layers) add nothing.
TEST_F(BodyGeometry, DrawnFromTheStraightEdgeCutsLinesOfTheModel) {
  // The wire inside <SIGNALS> lies on layer 20 yet must not join the outline.
  loadBoard(rectangleOutline(1000000, 800000) + "<SIGNALS><NAME>A</NAME>" + wireXml(0, 0, 500000, 500000, 20) +
            "</SIGNALS>");
  Projection proj(1, 50);
  const Faces fromFile = sortFaces(proj, captureFeedback([&] { drawBoardBody(board()); }));
  EXPECT_EQ(fromFile.walls.size(), 8u) << "the signal's wire on layer 20 is no wall";

  // Second half: a pcb::Board built in code, with no file, drawn through an explicit DrawContext.
  pcb::Board model;
  // Appends one shape with the given end points, layer and kind to model.Shapes.
  auto line = [&](double x1, double y1, double x2, double y2, int layer, pcb::Shape::Kind kind) {
    pcb::Shape shape;
    shape.Type = kind;
    shape.Layer = layer;
    shape.Start = {x1, y1};
    shape.End = {x2, y2};
    model.Shapes.push_back(shape);
  };
  // A 40 x 20 mm rectangle (y downwards), an arc and a line elsewhere.
  line(0, 0, 40, 0, pcb::EdgeCuts, pcb::Shape::Line);
  line(40, 0, 40, -20, pcb::EdgeCuts, pcb::Shape::Line);
  line(0, 0, 5, 5, pcb::EdgeCuts, pcb::Shape::Arc);
  line(40, -20, 0, -20, pcb::EdgeCuts, pcb::Shape::Line);
  line(0, 0, 30, 30, pcb::FrontSilk, pcb::Shape::Line);
  line(0, -20, 0, 0, pcb::EdgeCuts, pcb::Shape::Line);
  GlSink sink;
  DrawContext context(sink, renderSettings);
  // This thickness replaces the 0.01 that sortFaces assumes, so the loop below tests the bottom
  // plane at -0.02 itself.
  context.depths.thickness = 0.02;
  const auto prims = captureFeedback([&] { drawBoardBody(context, model); });
  double top = 0;
  int walls = 0;
  // Unlike sortFaces, this looks at every primitive, whatever its kind. A primitive is a wall if
  // it lies wholly on neither plane.
  for (const auto& prim : prims) {
    const std::vector<Point> p = points(proj, prim);
    bool atTop = true, atBottom = true;
    for (const Point& q : p) {
      atTop = atTop && std::fabs(q.z) < 1e-5;
      atBottom = atBottom && std::fabs(q.z + 0.02) < 1e-5;
    }
    // The sum is signed, so the top triangles of this model must also come out counter-clockwise
    // for the total to reach 0.08.
    if (atTop) top += polygonArea(p);
    if (!atTop && !atBottom) ++walls;
  }
  EXPECT_NEAR(top, 0.4 * 0.2, 1e-6) << "scene units of 100 mm";
  EXPECT_EQ(walls, 8);
}

// One outline for polygonOutline, named for the trace.
struct OutlineCase {
  const char* what;
  std::vector<std::pair<int, int>> corners;
};

// Outlines whose faces the tessellator gives as single triangles, fans and
// strips.
const OutlineCase kOutlines[] = {
    {"rectangle", {{0, 0}, {1000000, 0}, {1000000, 800000}, {0, 800000}}},
    {"L shape", {{0, 0}, {1000000, 0}, {1000000, 300000}, {300000, 300000}, {300000, 800000}, {0, 800000}}},
    {"comb",
     {{0, 0}, {1000000, 0}, {1000000, 800000}, {800000, 800000}, {800000, 300000}, {600000, 300000},
      {600000, 800000}, {400000, 800000}, {400000, 300000}, {200000, 300000}, {200000, 800000}, {0, 800000}}},
};

class BodyModes : public BodyGeometry {
 protected:
  // Loads the outline and gives how many triangles its faces have when shaded.
  int loadShadedOutline(const std::vector<std::pair<int, int>>& corners) {
    // Defaults are restored first, so the render mode set by the previous case cannot change this
    // shaded count.
    renderSettings.setDefaults();
    loadBoard(polygonOutline(corners));
    Projection proj(1, 50);
    const Faces shaded = sortFaces(proj, captureFeedback([&] { drawBoardBody(board()); }));
    // Top and bottom triangles only; walls are left out of the count.
    return static_cast<int>(shaded.top.size() + shaded.bottom.size());
  }
};

TEST_F(BodyModes, WireframeOutlinesEveryTriangleOfTheFacesInBlack) {
  for (const OutlineCase& c : kOutlines) {
    SCOPED_TRACE(c.what);
    const int triangles = loadShadedOutline(c.corners);
    Projection proj(1, 50);
    // Mode 1 must give lines only, as the assertion below requires.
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
    // Walls: a quad of 6 edges per outline wire; faces: 3 edges per triangle.
    const int walls = 6 * static_cast<int>(c.corners.size());
    EXPECT_EQ(static_cast<int>(prims.size()) - walls, 3 * triangles);
  }
}

TEST_F(BodyModes, VerticesModeShowsTheCornersOfEveryTriangle) {
  for (const OutlineCase& c : kOutlines) {
    SCOPED_TRACE(c.what);
    const int triangles = loadShadedOutline(c.corners);
    Projection proj(1, 50);
    // Mode 0 must give points only.
    renderSettings.applyRenderMode(0);
    const auto prims = captureFeedback([&] { drawBoardBody(board()); });
    EXPECT_EQ(countKind(prims, PrimitiveKind::Point), static_cast<int>(prims.size()));
    // 4 points per outline wire for its wall quad, plus 3 per face triangle; the 12-corner comb
    // alone gives 48 wall points.
    EXPECT_EQ(static_cast<int>(prims.size()), 4 * static_cast<int>(c.corners.size()) + 3 * triangles);
  }
}

// A KiCad board's body is drawn in its dielectric's colour with the loops
// inside its outline cut out of both faces; its solder mask takes the
// stack-up's mask colour (KiCad's green without one).
TEST_F(BodyGeometry, KicadBodyCutOutAndMaskInTheStackupColour) {
  // One case: the setup text inserted into the file and the colour expected on the layer-1 mask
  // group.
  struct Case {
    const char* what;
    std::string setup;
    look::Colour mask;
  };
  const Case cases[] = {
      {"no stack-up", "", look::maskColour("")},
      {"red mask", "(setup (stackup (layer \"F.Mask\" (type \"Top Solder Mask\") (color \"#FF000080\"))))",
       {1, 0, 0, 128 / 255.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = scratch.file("k.kicad_pcb");
    // Two Edge.Cuts rectangles: a 40 x 20 mm outline and a 10 x 10 mm one inside it, which is the
    // loop to be cut out.
    ASSERT_TRUE(writeFile(file, "(kicad_pcb (version 20221018) " + c.setup +
                                    " (gr_rect (start 0 0) (end 40 20) (layer \"Edge.Cuts\") (width 0.1))"
                                    " (gr_rect (start 10 5) (end 20 15) (layer \"Edge.Cuts\") (width 0.1)))"));
    ASSERT_EQ(document.load(file.c_str()), 0) << document.LastError;
    const SceneMesh mesh = boardMesh(board());
    const MeshGroup* body = mesh.find(SceneGroupKind::Body);
    ASSERT_NE(body, nullptr);
    double topArea = 0;
    // The triangles are stored flat, three vertices each. Only those with all three corners at z =
    // 0 belong to the top face. The cross product over 2 is a signed area, so the top triangles
    // must run counter-clockwise.
    for (size_t i = 0; i + 2 < body->triangles.size(); i += 3) {
      const float* a = body->triangles[i].position;
      const float* b = body->triangles[i + 1].position;
      const float* d = body->triangles[i + 2].position;
      if (a[2] == 0 && b[2] == 0 && d[2] == 0) topArea += ((b[0] - a[0]) * (d[1] - a[1]) - (d[0] - a[0]) * (b[1] - a[1])) / 2;
    }
    // 800 - 100 = 700 mm²: the boardMesh positions are in millimetres, unlike the scene units
    // above.
    EXPECT_NEAR(topArea, 40 * 20 - 10 * 10, 1e-2) << "square mm of the top face";
    // Only the red and green of the first body triangle are checked against bodyColour's result.
    const look::Colour fr4 = look::bodyColour("", "");
    EXPECT_NEAR(body->triangles.at(0).colour[0], fr4.R, 1e-3);
    EXPECT_NEAR(body->triangles.at(0).colour[1], fr4.G, 1e-3);
    // The mask group for layer 1, expected to be present and non-empty.
    const MeshGroup* mask = mesh.find(SceneGroupKind::Mask, 1);
    ASSERT_NE(mask, nullptr);
    ASSERT_FALSE(mask->triangles.empty());
    const float* got = mask->triangles[0].colour;
    const float want[4] = {c.mask.R, c.mask.G, c.mask.B, c.mask.A};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], 1e-3) << k;
  }
}

// The board's thickness: the stack-up's layers added up, else the stated
// thickness, else 1.6 mm. The body, the copper layers and the parts on the
// back all follow it.
TEST_F(BodyGeometry, KicadBoardThicknessFromItsStackupOrItsStatement) {
  struct Case {
    const char* what;
    std::string setup;
    double mm;
  };
  // The stack-up adds up to 0.035 + 0.73 + 0.035 = 0.8, which replaces the stated 1.6.
  const Case cases[] = {
      {"nothing stated", "", 1.6},
      {"stated", "(general (thickness 1.2))", 1.2},
      {"stack-up wins over the statement",
       "(general (thickness 1.6)) (setup (stackup (layer \"F.Cu\" (type \"copper\") (thickness 0.035))"
       " (layer \"dielectric 1\" (type \"core\") (thickness 0.73)) (layer \"B.Cu\" (type \"copper\") (thickness 0.035))))",
       0.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = scratch.file("t.kicad_pcb");
    // One segment on each of three copper layers, plus a footprint on B.Cu whose model file the
    // test never writes.
    ASSERT_TRUE(writeFile(file, "(kicad_pcb (version 20221018) " + c.setup +
                                    " (layers (0 \"F.Cu\" signal) (1 \"In1.Cu\" signal) (31 \"B.Cu\" signal))"
                                    " (gr_rect (start 0 0) (end 40 20) (layer \"Edge.Cuts\") (width 0.1))"
                                    " (segment (start 1 1) (end 9 1) (width 0.5) (layer \"F.Cu\") (net 0))"
                                    " (segment (start 1 3) (end 9 3) (width 0.5) (layer \"In1.Cu\") (net 0))"
                                    " (segment (start 1 5) (end 9 5) (width 0.5) (layer \"B.Cu\") (net 0))"
                                    " (footprint \"R\" (layer \"B.Cu\") (at 20 10)"
                                    "  (pad 1 smd rect (at -1 0) (size 1 1) (layers \"B.Cu\")) (pad 2 smd rect (at 1 0) (size 1 1) (layers \"B.Cu\"))"
                                    "  (model \"gone.wrl\")))"));
    ASSERT_EQ(document.load(file.c_str()), 0) << document.LastError;
    const SceneMesh mesh = boardMesh(board());
    // Gives the lowest and highest z over a group's triangle vertices. For an empty group, lo
    // stays at 1e9 and hi at -1e9.
    auto zRange = [](const MeshGroup* group, float& lo, float& hi) {
      lo = 1e9f, hi = -1e9f;
      for (const MeshVertex& v : group->triangles) lo = std::min(lo, v.position[2]), hi = std::max(hi, v.position[2]);
    };
    float lo = 0, hi = 0;
    const MeshGroup* body = mesh.find(SceneGroupKind::Body);
    ASSERT_NE(body, nullptr);
    zRange(body, lo, hi);
    EXPECT_NEAR(lo, -c.mm, 1e-4);
    EXPECT_NEAR(hi, 0, 1e-4);
    // Looked up as layers 1, 2 and 16, though the file names them F.Cu, In1.Cu and B.Cu.
    const MeshGroup* top = mesh.find(SceneGroupKind::Copper, 1);
    const MeshGroup* inner = mesh.find(SceneGroupKind::Copper, 2);
    const MeshGroup* bottom = mesh.find(SceneGroupKind::Copper, 16);
    ASSERT_TRUE(top && inner && bottom);
    zRange(top, lo, hi);
    EXPECT_GT(lo, -0.05) << "top copper on the top face";
    zRange(inner, lo, hi);
    EXPECT_NEAR(hi, -c.mm / 2, 0.02) << "the one inner layer halfway down (the stack-up does not place it)";
    zRange(bottom, lo, hi);
    EXPECT_LT(hi, -c.mm + 0.05) << "bottom copper on the bottom face";
    EXPECT_GT(lo, -c.mm - 0.05);
    // The part on the back (its model's stand-in) hangs below the bottom face.
    const MeshGroup* part = mesh.element(0);
    ASSERT_NE(part, nullptr);
    zRange(part, lo, hi);
    // The part's top meets the bottom face at -mm, and it reaches at least 0.1 mm lower.
    EXPECT_NEAR(hi, -c.mm, 1e-3);
    EXPECT_LT(lo, -c.mm - 0.1);
  }
}

}  // namespace
