// Detail by size: through a frame's view, a part model outside it is left
// out, a small one is drawn as a box in its colour or from its simplified
// mesh while the camera moves, and in full again at rest. Checked on the
// mesh sink (triangles per element) and on OpenGL (feedback polygons, the
// display lists of the document's cache).

#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "detail/PartSight.h"
#include "drawing/BoardBody.h"
#include "drawing/BoardScene.h"
#include "drawing/DrawContext.h"
#include "scene/MeshSink.h"
#include "scene/SceneMesh.h"
#include "scene_fixture.h"

using namespace scene_test;

namespace {

constexpr int kCuts = 6;  // squares along each edge of a face of the test model
constexpr size_t kModelTriangles = 6 * kCuts * kCuts * 2;

// A unit cube (2.54 mm) in VRML units, each face cut into kCuts by kCuts
// squares, green.
std::string cutCube() {
  std::string points, faces;
  int next = 0;
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3, first = next;
      for (int i = 0; i <= kCuts; ++i)
        for (int j = 0; j <= kCuts; ++j) {
          double p[3];
          p[axis] = side;
          p[u] = static_cast<double>(i) / kCuts;
          p[v] = static_cast<double>(j) / kCuts;
          points += std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + ",\n";
          ++next;
        }
      for (int i = 0; i < kCuts; ++i)
        for (int j = 0; j < kCuts; ++j) {
          const int a = first + i * (kCuts + 1) + j, b = a + kCuts + 1;
          const int order[6] = {a, b, b + 1, a, b + 1, a + 1};
          for (int t = 0; t < 2; ++t) {
            const int* q = order + 3 * t;
            if (side)
              faces += std::to_string(q[0]) + " " + std::to_string(q[1]) + " " + std::to_string(q[2]) + " -1\n";
            else
              faces += std::to_string(q[0]) + " " + std::to_string(q[2]) + " " + std::to_string(q[1]) + " -1\n";
          }
        }
    }
  return "#VRML V2.0 utf8\nShape { appearance Appearance { material Material { diffuseColor 0 1 0 } }\n"
         "  geometry IndexedFaceSet { coord Coordinate { point [" +
         points + "] } coordIndex [" + faces + "] } }\n";
}

// An orthographic view of the square (cx +- half, cy +- half) in board
// millimetres (y up), 100 mm deep either side of the board, width by width
// pixels, before the board's centring.
FrameView squareView(const CXMLBoard& board, double cx, double cy, double half, int width, bool moving) {
  const BoardCentring c = boardCentring(board);
  const double s = half / 100, x = cx / 100 + c.x, y = cy / 100 + c.y;
  FrameView view;
  const double clip[16] = {1 / s, 0, 0, 0, 0, 1 / s, 0, 0, 0, 0, -1, 0, -x / s, -y / s, 0, 1};
  std::copy(clip, clip + 16, view.clip);
  view.width = view.height = width;
  view.moving = moving;
  return view;
}

class PartDetailTest : public SceneTest {
 protected:
  PartDetailTest() { document.ModelFolders.System = false; }
  void load(const std::string& footprints) {
    ASSERT_TRUE(writeFile(scratch.file("cube.wrl"), cutCube()));
    const std::string text = "(kicad_pcb (version 20221018) (generator test)\n" + footprints + ")\n";
    ASSERT_TRUE(writeFile(scratch.file("b.kicad_pcb"), text));
    ASSERT_EQ(document.load(scratch.file("b.kicad_pcb").c_str()), 0) << document.LastError;
  }
  CXMLBoard& board() { return *document.Reader->Root->Board; }

  // The element's triangles drawn through view, with the document's
  // simplified models.
  std::vector<MeshVertex> drawn(const FrameView& view, int element = 0) {
    MeshSink sink;
    RenderSettings settings;
    DrawContext context(sink, settings);
    context.view = &view;
    context.simplified = &document.Simplified;
    drawBoard(context, board());
    const SceneMesh mesh = sink.take();
    const MeshGroup* group = mesh.element(element);
    return group ? group->triangles : std::vector<MeshVertex>();
  }

  BoardDocument document;
};

std::string footprint(const std::string& layer, const std::string& at, const std::string& offset = "0 0 0") {
  return "(footprint \"T:X\" (layer \"" + layer + "\") (at " + at +
         ") (property \"Reference\" \"U1\")\n"
         "  (model \"cube.wrl\" (offset (xyz " +
         offset + ")) (scale (xyz 1 1 1)) (rotate (xyz 0 0 0))))\n";
}

TEST_F(PartDetailTest, SmallPartsDropDetailWhileMovingAndComeBackInFullAtRest) {
  load(footprint("F.Cu", "10 20"));
  // The cube spans x 10..12.54, y -20..-17.46 (y up).
  const double cx = 11.27, cy = -18.73;
  struct Step {
    const char* what;
    int width;  // the view is 6 mm wide: the cube is width * 2.54 / 6 pixels
    bool moving;
    size_t fewest, most;  // triangles of the element
  } steps[] = {
      {"large, at rest: in full", 600, false, kModelTriangles, kModelTriangles},
      {"large, moving: the simplified mesh", 600, true, 12, kModelTriangles / 4},
      {"large, at rest again: in full", 600, false, kModelTriangles, kModelTriangles},
      {"4 pixels, moving: a box", 10, true, 12, 12},
      {"4 pixels, at rest: in full", 10, false, kModelTriangles, kModelTriangles},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const std::vector<MeshVertex> triangles = drawn(squareView(board(), cx, cy, 3, step.width, step.moving));
    EXPECT_GE(triangles.size() / 3, step.fewest);
    EXPECT_LE(triangles.size() / 3, step.most);
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (const MeshVertex& v : triangles) {
      EXPECT_EQ(v.colour[0], 0);
      EXPECT_EQ(v.colour[1], 1) << "in the model's colour";
      for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], v.position[k]), hi[k] = std::max(hi[k], v.position[k]);
    }
    const float expectedLo[3] = {10, -20, 0}, expectedHi[3] = {12.54f, -17.46f, 2.54f};
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(lo[k], expectedLo[k], 1e-3) << "axis " << k;
      EXPECT_NEAR(hi[k], expectedHi[k], 1e-3) << "axis " << k;
    }
  }
}

// The view's test follows the part's whole placement: where the footprint,
// its angle, its side and the entry's offset put it.
TEST_F(PartDetailTest, PartsOutsideTheViewAreLeftOutWhereverTheyArePlaced) {
  struct PlacementCase {
    const char* what;
    std::string layer, at, offset;
    double cx, cy;  // the cube's centre, board millimetres, y up
  } cases[] = {
      {"front", "F.Cu", "10 20", "0 0 0", 11.27, -18.73},
      {"front, turned and offset", "F.Cu", "10 20 90", "5 0 0", 8.73, -13.73},
      {"back, turned over", "B.Cu", "10 20", "0 0 1", 11.27, -21.27},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.what);
    load(footprint(c.layer, c.at, c.offset));
    for (bool moving : {false, true}) {
      const size_t inView = drawn(squareView(board(), c.cx, c.cy, 1, 600, moving)).size() / 3;
      if (moving)
        EXPECT_GE(inView, 12u) << "simplified";
      else
        EXPECT_EQ(inView, kModelTriangles);
      EXPECT_TRUE(drawn(squareView(board(), c.cx + 3, c.cy, 1, 600, moving)).empty()) << "right of the view";
      EXPECT_TRUE(drawn(squareView(board(), c.cx, c.cy - 3, 1, 600, moving)).empty()) << "below the view";
    }
  }
}

// On OpenGL, through the document's display lists: the polygons feedback
// mode reports for the model of a part 4 pixels across.
TEST_F(PartDetailTest, OnOpenGlTheBoxWhileMovingAndTheWholeModelAtRest) {
  load(footprint("F.Cu", "10 20"));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  auto polygons = [&](bool moving) {
    const FrameView view = squareView(board(), 11.27, -18.73, 3, 10, moving);
    // The same view as GL's matrices, so that what the frame draws is seen.
    glLoadMatrixd(view.clip);
    const int count = countKind(testing_support::captureFeedback([&] { document.draw(renderSettings, nullptr, &view); }),
                                PrimitiveKind::Polygon);
    glLoadIdentity();
    return count;
  };
  // The first frame compiles the lists, the next ones replay them.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(polygons(false), static_cast<int>(kModelTriangles));
    EXPECT_LE(polygons(true), 12) << "a box: at most its 12 triangles, fewer where they face away or are clipped";
    EXPECT_GT(polygons(true), 0);
    EXPECT_EQ(polygons(false), static_cast<int>(kModelTriangles));
  }
}

}  // namespace
