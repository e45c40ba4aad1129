// 3D models of KiCad parts in the scene: a one-triangle model placed through
// its entry's offset, scale and turn and the footprint's place, angle and
// side lands where KiCad shows it (checked in board millimetres through the
// mesh sink); models missing or hidden fall back to the derived body.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/BoardExtras.h"
#include "drawing/BoardScene.h"
#include "drawing/DrawContext.h"
#include "scene/MeshSink.h"
#include "scene/RenderSettings.h"
#include "scene/SceneMesh.h"
#include "scene_fixture.h"

using namespace scene_test;

namespace {

// Corners (0,0,0), (1,0,0), (0,1,0) in VRML units: 2.54 mm apart.
const char* const kTriangle =
    "#VRML V2.0 utf8\n"
    "Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } }\n"
    "  geometry IndexedFaceSet { coord Coordinate { point [0 0 0, 1 0 0, 0 1 0] } coordIndex [0 1 2 -1] } }\n";

struct Placed {
  float x, y, z;
};

class KicadPartModels : public SceneTest {
 protected:
  KicadPartModels() { document.ModelFolders.System = false; }
  void load(const std::string& footprints) {
    ASSERT_TRUE(writeFile(scratch.file("tri.wrl"), kTriangle));
    const std::string board = "(kicad_pcb (version 20221018) (generator test)\n" + footprints + ")\n";
    ASSERT_TRUE(writeFile(scratch.file("b.kicad_pcb"), board));
    ASSERT_EQ(document.load(scratch.file("b.kicad_pcb").c_str()), 0) << document.LastError;
  }
  CXMLBoard& board() { return *document.Reader->Root->Board; }

  // The red (model) corners of element index.
  std::vector<Placed> modelCorners(const SceneMesh& mesh, int index) {
    std::vector<Placed> corners;
    if (const MeshGroup* group = mesh.element(index))
      for (const MeshVertex& v : group->triangles)
        if (v.colour[0] == 1 && v.colour[1] == 0 && v.colour[2] == 0)
          corners.push_back({v.position[0], v.position[1], v.position[2]});
    return corners;
  }

  BoardDocument document;
};

std::string footprint(const std::string& layer, const std::string& at, const std::string& model) {
  return "(footprint \"T:X\" (layer \"" + layer + "\") (at " + at + ") (property \"Reference\" \"U1\")\n" + model +
         ")\n";
}

std::string model(const std::string& offset, const std::string& scale, const std::string& rotate,
                  const std::string& file = "tri.wrl") {
  return "(model \"" + file + "\" (offset (xyz " + offset + ")) (scale (xyz " + scale + ")) (rotate (xyz " + rotate +
         ")))";
}

struct PlacementCase {
  const char* what;
  std::string layer, at, offset, scale, rotate;
  // Where the model's corners (0,0,0), (2.54,0,0), (0,2.54,0) land, board
  // millimetres with y upwards (KiCad's y turned over).
  Placed corners[3];
};

TEST_F(KicadPartModels, LandWhereTheEntryAndTheFootprintPlaceThem) {
  const double u = 2.54;
  const PlacementCase cases[] = {
      {"front, offset", "F.Cu", "10 20", "1 2 3", "1 1 1", "0 0 0",
       {{11, -18, 3}, {11 + u, -18, 3}, {11, -18 + u, 3}}},
      {"turned about z by the entry (the file's angle is the opposite turn)", "F.Cu", "10 20", "0 0 0", "1 1 1",
       "0 0 -90", {{10, -20, 0}, {10, -20 + u, 0}, {10 - u, -20, 0}}},
      {"turned about x by the entry", "F.Cu", "10 20", "0 0 0", "1 1 1", "-90 0 0",
       {{10, -20, 0}, {10 + u, -20, 0}, {10, -20, u}}},
      {"footprint at 90 degrees", "F.Cu", "10 20 90", "1 0 0", "1 1 1", "0 0 0",
       {{10, -19, 0}, {10, -19 + u, 0}, {10 - u, -19, 0}}},
      {"scaled along x", "F.Cu", "10 20", "0 0 0", "2 1 1", "0 0 0",
       {{10, -20, 0}, {10 + 2 * u, -20, 0}, {10, -20 + u, 0}}},
      {"on the back: turned over below the board (1.6 mm unless the file says otherwise)", "B.Cu", "10 20",
       "0 0 1", "1 1 1", "0 0 0", {{10, -20, -2.6f}, {10 + u, -20, -2.6f}, {10, -20 - u, -2.6f}}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.what);
    load(footprint(c.layer, c.at, model(c.offset, c.scale, c.rotate)));
    const std::vector<Placed> corners = modelCorners(boardMesh(board()), 0);
    ASSERT_EQ(corners.size(), 3u);
    for (const Placed& expected : c.corners) {
      bool found = false;
      for (const Placed& p : corners)
        found |= std::fabs(p.x - expected.x) < 1e-3 && std::fabs(p.y - expected.y) < 1e-3 &&
                 std::fabs(p.z - expected.z) < 1e-3;
      EXPECT_TRUE(found) << "no corner at " << expected.x << ", " << expected.y << ", " << expected.z;
    }
  }
}

TEST_F(KicadPartModels, ReadOnceSharedMissingOnesStandInHiddenOnesShowNothing) {
  const std::string pads = "(fp_rect (start -1 -1) (end 1 1) (layer \"F.Fab\") (width 0.1))";
  load(footprint("F.Cu", "0 0", model("0 0 0", "1 1 1", "0 0 0")) +
       footprint("F.Cu", "5 0", model("0 0 0", "1 1 1", "0 0 0")) +
       footprint("F.Cu", "10 0", model("0 0 0", "1 1 1", "0 0 0", "gone/nothing.wrl") + pads) +
       footprint("F.Cu", "15 0", "(model \"tri.wrl\" hide)" + pads));
  const BoardExtras& extras = *board().Extras;
  ASSERT_EQ(extras.Models.size(), 4u);
  ASSERT_EQ(extras.Models[0].size(), 1u);
  ASSERT_EQ(extras.Models[1].size(), 1u);
  EXPECT_EQ(extras.Models[0][0].Mesh, extras.Models[1][0].Mesh) << "one file, read once";
  EXPECT_TRUE(extras.Models[2].empty());
  EXPECT_TRUE(extras.Models[3].empty());
  ASSERT_EQ(extras.MissingModels.size(), 1u);
  EXPECT_EQ(extras.MissingModels[0].Entry, "gone/nothing.wrl");
  EXPECT_EQ(extras.MissingModels[0].Type, kicad::ModelProblem::NotFound);

  const SceneMesh mesh = boardMesh(board());
  EXPECT_EQ(modelCorners(mesh, 1).size(), 3u);
  // The missing file: the derived body of the fabrication square stands in,
  // 2 mm wide.
  const MeshGroup* group = mesh.element(2);
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(modelCorners(mesh, 2).empty());
  float lo = 1e9f, hi = -1e9f;
  for (const MeshVertex& v : group->triangles) lo = std::min(lo, v.position[0]), hi = std::max(hi, v.position[0]);
  EXPECT_NEAR(hi - lo, 2, 1e-3);
  // Only a hidden model: KiCad shows nothing there, and neither do we.
  const MeshGroup* hidden = mesh.element(3);
  EXPECT_TRUE(!hidden || hidden->triangles.empty());
}

// The stand-in for a model that cannot be shown reads as one: translucent
// faces over an opaque frame along its edges, drawn after the board so that
// the board shows through it; a part whose model is found stays opaque.
TEST_F(KicadPartModels, StandInIsTranslucentFramedAndDrawnAfterTheBoard) {
  const std::string fab = "(fp_rect (start -1 -1) (end 1 1) (layer \"F.Fab\") (width 0.1))";
  load(footprint("F.Cu", "0 0", model("0 0 0", "1 1 1", "0 0 0", "gone.wrl") + fab) +
       footprint("F.Cu", "5 0", model("0 0 0", "1 1 1", "0 0 0") + fab));
  // Groups in the order they are begun, as the sink meets them.
  struct OrderSink : MeshSink {
    std::vector<SceneGroup> begun;
    void beginGroup(const SceneGroup& group) override {
      begun.push_back(group);
      MeshSink::beginGroup(group);
    }
  } sink;
  drawBoardUncached(DrawContext(sink, renderSettings), board());
  auto last = [&](auto match) {
    int at = -1;
    for (size_t i = 0; i < sink.begun.size(); ++i)
      if (match(sink.begun[i])) at = static_cast<int>(i);
    return at;
  };
  const int standIn = last([](const SceneGroup& g) { return g.kind == SceneGroupKind::Element && g.index == 0; });
  const int body = last([](const SceneGroup& g) { return g.kind == SceneGroupKind::Body; });
  ASSERT_GE(standIn, 0);
  ASSERT_GE(body, 0);
  EXPECT_GT(standIn, body) << "the stand-in is drawn after the board";

  const SceneMesh mesh = sink.take();
  const MeshGroup* group = mesh.element(0);
  ASSERT_NE(group, nullptr);
  std::set<float> alphas;
  float lo = 1e9f, hi = -1e9f;
  for (const MeshVertex& v : group->triangles) {
    alphas.insert(v.colour[3]);
    lo = std::min(lo, v.position[0]), hi = std::max(hi, v.position[0]);
  }
  ASSERT_EQ(alphas.size(), 2u) << "translucent faces and an opaque frame";
  EXPECT_LT(*alphas.begin(), 0.6f);
  EXPECT_EQ(*alphas.rbegin(), 1.0f);
  EXPECT_NEAR(hi - lo, 2, 1e-3) << "the frame stays within the body";
  const MeshGroup* found = mesh.element(1);
  ASSERT_NE(found, nullptr);
  for (const MeshVertex& v : found->triangles) EXPECT_EQ(v.colour[3], 1.0f);
}

TEST_F(KicadPartModels, PartsNotToBeFittedCanBeLeftOut) {
  load("(footprint \"T:X\" (layer \"F.Cu\") (at 0 0) (attr smd dnp)\n" + model("0 0 0", "1 1 1", "0 0 0") + ")\n" +
       footprint("F.Cu", "5 0", model("0 0 0", "1 1 1", "0 0 0")));
  RenderSettings settings;
  EXPECT_EQ(modelCorners(boardMesh(board(), settings), 0).size(), 3u) << "shown unless asked";
  settings.showDnpModels = false;
  const SceneMesh mesh = boardMesh(board(), settings);
  EXPECT_TRUE(modelCorners(mesh, 0).empty());
  EXPECT_EQ(modelCorners(mesh, 1).size(), 3u);
}

// A model that colours its faces one by one is drawn in those colours, not
// in its material's.
TEST_F(KicadPartModels, FacesColouredByTheFileKeepTheirColours) {
  ASSERT_TRUE(writeFile(scratch.file("two.wrl"),
                        "#VRML V2.0 utf8\n"
                        "Shape { appearance Appearance { material Material { diffuseColor 0 0 1 } }\n"
                        "  geometry IndexedFaceSet { coord Coordinate { point [0 0 0, 1 0 0, 1 1 0, 0 1 0] }\n"
                        "    coordIndex [0 1 2 -1 0 2 3 -1] colorPerVertex FALSE\n"
                        "    color Color { color [1 0 0, 0 1 0] } } }\n"));
  load(footprint("F.Cu", "0 0", model("0 0 0", "1 1 1", "0 0 0", "two.wrl")));
  const SceneMesh mesh = boardMesh(board());
  const MeshGroup* group = mesh.element(0);
  ASSERT_NE(group, nullptr);
  std::map<std::vector<float>, int> corners;  // colour -> corners drawn in it
  for (const MeshVertex& v : group->triangles) ++corners[{v.colour[0], v.colour[1], v.colour[2]}];
  const std::map<std::vector<float>, int> expected = {{{1, 0, 0}, 3}, {{0, 1, 0}, 3}};
  EXPECT_EQ(corners, expected);
}

// The derived body standing in for a turned footprint's missing model covers its fabrication outline
// turned with it: an off-centre outline (x 1..4, y -1..2 in the footprint)
// lands where KiCad puts those corners (a positive angle turns
// counter-clockwise on the screen), on either side of the board.
TEST_F(KicadPartModels, DerivedBodyOfATurnedFootprintCoversItsTurnedOutline) {
  struct Case {
    const char* layer;
    double angle;
  };
  const Case cases[] = {{"F.Cu", 0}, {"F.Cu", 90}, {"F.Cu", -90}, {"F.Cu", 30}, {"B.Cu", 90}, {"B.Cu", 180}};
  const double pi = 3.14159265358979323846;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layer) + " at " + std::to_string(c.angle));
    const std::string fab = std::string(c.layer) == "F.Cu" ? "F.Fab" : "B.Fab";
    load("(footprint \"T:X\" (layer \"" + std::string(c.layer) + "\") (at 20 10 " + std::to_string(c.angle) +
         ") (fp_rect (start 1 -1) (end 4 2) (layer \"" + fab + "\") (width 0.1)) (model \"gone.wrl\"))");
    // The outline's corners on the board: turned in KiCad's frame (y down),
    // moved to the footprint's place, y turned upwards.
    const double a = c.angle * pi / 180;
    double xLo = 1e9, xHi = -1e9, yLo = 1e9, yHi = -1e9;
    for (double x : {1.0, 4.0})
      for (double y : {-1.0, 2.0}) {
        const double bx = 20 + x * std::cos(a) + y * std::sin(a), by = -(10 - x * std::sin(a) + y * std::cos(a));
        xLo = std::min(xLo, bx), xHi = std::max(xHi, bx), yLo = std::min(yLo, by), yHi = std::max(yHi, by);
      }
    const SceneMesh mesh = boardMesh(board());
    const MeshGroup* group = mesh.element(0);
    ASSERT_NE(group, nullptr);
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (const MeshVertex& v : group->triangles)
      for (int k = 0; k < 2; ++k) lo[k] = std::min(lo[k], v.position[k]), hi[k] = std::max(hi[k], v.position[k]);
    EXPECT_NEAR(lo[0], xLo, 1e-3);
    EXPECT_NEAR(hi[0], xHi, 1e-3);
    EXPECT_NEAR(lo[1], yLo, 1e-3);
    EXPECT_NEAR(hi[1], yHi, 1e-3);
  }
}

}  // namespace
