#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "drawing/BoardDocument.h"
#include "picking/PartPicker.h"
#include "render/FrameRenderer.h"
#include "render/PickWalk.h"
#include "scene/RenderSettings.h"
#include "testing/GlContext.h"
#include "testing/Image.h"

namespace {

// A part of one triangle in the plane z = depth (millimetres), covering
// x and y from -50 to 50 around (cx, cy).
MeshGroup flatPart(int name, double cx, double cy, double depth) {
  MeshGroup group;
  group.group.index = name;
  const double corners[3][2] = {{cx - 50, cy - 50}, {cx + 100, cy - 50}, {cx - 50, cy + 100}};
  for (const auto& c : corners) {
    MeshVertex v;
    v.position[0] = static_cast<float>(c[0]);
    v.position[1] = static_cast<float>(c[1]);
    v.position[2] = static_cast<float>(depth);
    group.triangles.push_back(v);
  }
  return group;
}

// Looking along -z (from above) or +z (from below) at the scene point
// (x, y) through a window 0.02 scene units wide (a pixel), depths -2 to 2 in view.
struct Look {
  double x, y;
  bool fromBelow;
  void matrix(double m[16]) const {
    const double s = 100, d = fromBelow ? 0.5 : -0.5;
    const double values[16] = {s, 0, 0, 0, 0, s, 0, 0, 0, 0, d, 0, -s * x, -s * y, 0, 1};
    std::copy(values, values + 16, m);
  }
};

TEST(PartPicker, NearestPartInsideThePickWindowWins) {
  SceneMesh mesh;
  mesh.groups = {flatPart(1, 0, 0, -100), flatPart(2, 0, 0, 50),  flatPart(3, 0, 0, 50),
                 flatPart(4, 500, 0, 0),  flatPart(5, 0, 0, 300), flatPart(6, 0, 0, 50.0001)};
  mesh.groups.push_back(MeshGroup());  // nothing in it: no part
  const PartPicker picker(mesh);
  EXPECT_EQ(picker.parts(), 6u);
  EXPECT_EQ(picker.triangles(), 6u);
  struct Case {
    Look look;
    unsigned int name;
  } cases[] = {
      {{0, 0, false}, 2},         // 2, 3 and 6 tie as the selection pass keeps depths: the first drawn wins
      {{0, 0, true}, 1},          // seen from below, 1 is nearer; 5 lies beyond the near plane either way
      {{5, 0, false}, 4},         // only 4 lies there
      {{2.5, 0, false}, 0},       // between the parts
      {{0.2, 0.2, false}, 2},     // inside the triangle, off its corner
      {{0.26, 0.25, false}, 2},   // the slanted edge passes through the pixel, not its centre
      {{0.275, 0.25, false}, 0},  // beyond the slanted edge
      {{-0.505, 0, false}, 2},    // the straight edge, half a pixel away
      {{-0.515, 0, false}, 0},
  };
  double m[16];
  for (const Case& c : cases) {
    c.look.matrix(m);
    EXPECT_EQ(picker.nearest(m), c.name) << c.look.x << "," << c.look.y << (c.look.fromBelow ? " below" : "");
  }
  EXPECT_EQ(PartPicker().nearest(m), 0u);
}

TEST(PartPicker, PickWindowMatrixCentresThePointerPixel) {
  const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const int viewport[4] = {0, 0, 200, 100};
  double m[16];
  ASSERT_TRUE(pickWindowMatrix(identity, identity, viewport, 150, 25, m));
  // Window x 150 of 200 is 0.5 in normalised coordinates; 25 from the top is
  // 0.5 up. That point becomes the window's centre, a pixel its whole width.
  EXPECT_DOUBLE_EQ(m[0] * 0.5 + m[12], 0);
  EXPECT_DOUBLE_EQ(m[5] * 0.5 + m[13], 0);
  EXPECT_DOUBLE_EQ(m[0] * (2.0 / 200), 2);
  EXPECT_DOUBLE_EQ(m[5] * (2.0 / 100), 2);
  const int empty[4] = {0, 0, 0, 100};
  EXPECT_FALSE(pickWindowMatrix(identity, identity, empty, 10, 10, m));
}

// The pick from retained geometry against OpenGL's selection pass, on a board
// with parts side by side, turned, and one under another on the bottom side.
class RetainedPick : public ::testing::Test {
 protected:
  static constexpr int kWidth = 300, kHeight = 200;
  void SetUp() override {
    ASSERT_TRUE(testing_support::ensureGlContext(kWidth, kHeight)) << "no X display";
    renderSettings.setDefaults();
    ASSERT_EQ(document.load(testing_support::sourcePath("viewer/tests/data/picking/parts.xml").c_str()), 0);
    renderer.initGL();
    renderer.resize(kWidth, kHeight);
  }
  void TearDown() override { renderSettings.setDefaults(); }

  // Pointer positions, every 7 pixels, where either pick finds a part and
  // where the two differ.
  void compareAt(const Camera& camera, int& hits, std::vector<std::string>& differences,
                 std::set<uint32_t>* found = nullptr) {
    renderer.beginFrame(camera, renderSettings);
    renderer.drawBoard(&document);
    for (int y = 3; y < kHeight; y += 7)
      for (int x = 3; x < kWidth; x += 7) {
        std::vector<uint32_t> buffer;
        const int count = renderer.pickPass(&document, x, y, buffer);
        uint32_t selected = 0, retained = 0;
        if (!nearestHitName(buffer.data(), static_cast<int>(buffer.size()), count, selected)) selected = 0;
        if (!renderer.pick(&document, x, y, retained)) retained = 0;
        if (selected || retained) ++hits;
        if (found && retained) found->insert(retained);
        if (selected != retained)
          differences.push_back(std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(selected) + " / " +
                                std::to_string(retained));
      }
  }

  BoardDocument document;
  FrameRenderer renderer;
};

TEST_F(RetainedPick, FindsThePartTheSelectionPassFinds) {
  struct View {
    const char* name;
    Camera camera;
  } views[] = {
      {"front", {{0, 0, 0}, {360, 360, 360}, {1, 1, 1}}},
      {"tilted and turned", {{0, 0, 0}, {-55, 0, 30}, {1.2, 1.2, 1.2}}},
      {"low from the side", {{0.05, 0, 0}, {-80, 0, 100}, {1, 1, 1}}},
      {"from below", {{0, 0, 0}, {180, 0, 0}, {1, 1, 1}}},
      {"close up", {{0.1, -0.05, 0}, {-20, 10, 0}, {3, 3, 3}}},
  };
  for (const View& view : views) {
    int hits = 0;
    std::vector<std::string> differences;
    compareAt(view.camera, hits, differences);
    EXPECT_GT(hits, 20) << view.name;  // the view shows parts
    EXPECT_TRUE(differences.empty()) << view.name << ": " << differences.size() << " of " << hits
                                     << " positions differ: " << ::testing::PrintToString(differences);
  }
}

// A board drawn from its look merges the pads into its copper; its parts are
// still found on their pads, with no model at all (test points), by both
// picks alike, from above and from below; the bare board between is no part.
TEST_F(RetainedPick, FindsPartsOfABoardDrawnFromItsLookOnTheirPads) {
  ASSERT_EQ(document.load(testing_support::sourcePath("viewer/tests/data/picking/pads.kicad_pcb").c_str()), 0);
  for (const Camera& camera : {Camera{{0, 0, 0}, {0, 0, 0}, {2, 2, 2}}, Camera{{0, 0, 0}, {180, 0, 0}, {2, 2, 2}}}) {
    int hits = 0;
    std::vector<std::string> differences;
    std::set<uint32_t> found;
    compareAt(camera, hits, differences, &found);
    EXPECT_EQ(found, (std::set<uint32_t>{1, 2}));
    EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
    // Both pads are 12 mm of a 100 x 60 mm board that fills most of the view.
    EXPECT_GT(hits, 10);
    EXPECT_LT(hits, 29 * 43 / 4);
  }
}

TEST_F(RetainedPick, FollowsTheModelsShownAndTheBoardLoaded) {
  renderer.beginFrame(Camera{{0, 0, 0}, {360, 360, 360}, {1, 1, 1}}, renderSettings);
  // A pointer position on E5 (name 5), a part the next board has not.
  int x = -1, y = -1;
  uint32_t name = 0;
  for (int row = 0; row < kHeight && x < 0; row += 4)
    for (int column = 0; column < kWidth && x < 0; column += 4)
      if (renderer.pick(&document, column, row, name) && name == 5) x = column, y = row;
  ASSERT_GE(x, 0);
  renderSettings.showModels = false;
  EXPECT_FALSE(renderer.pick(&document, x, y, name)) << name;
  renderSettings.showModels = true;
  EXPECT_TRUE(renderer.pick(&document, x, y, name));
  EXPECT_EQ(name, 5u);
  // The same document showing another board: nothing of the first is kept.
  ASSERT_EQ(document.load(testing_support::sourcePath("viewer/tests/data/app/second.xml").c_str()), 0);
  EXPECT_FALSE(renderer.pick(&document, x, y, name)) << name;
}

}  // namespace
