// Copper layers of KiCad boards: every one of up to 32 kept apart, and the
// inner ones drawn at the depths the stack-up gives them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "board/BoardOpening.h"
#include "board/CXMLWorld.h"
#include "drawing/BoardScene.h"
#include "scene/SceneMesh.h"
#include "testing/ScratchDirectory.h"

namespace {

using testing_support::ScratchDirectory;

// A 1.625 mm four-layer board: In1.Cu lies 0.245 mm deep, In2.Cu 1.345 mm.
const char* const FourLayers = R"((kicad_pcb (version 20221018) (generator pcbnew)
  (general (thickness 1.6))
  (layers (0 "F.Cu" signal) (1 "In1.Cu" power) (2 "In2.Cu" power) (31 "B.Cu" signal) (44 "Edge.Cuts" user))
  (setup (stackup
    (layer "F.SilkS" (type "Top Silk Screen"))
    (layer "F.Mask" (type "Top Solder Mask") (thickness 0.01))
    (layer "F.Cu" (type "copper") (thickness 0.035))
    (layer "dielectric 1" (type "prepreg") (thickness 0.2))
    (layer "In1.Cu" (type "copper") (thickness 0.035))
    (layer "dielectric 2" (type "core") (thickness 1.065))
    (layer "In2.Cu" (type "copper") (thickness 0.035))
    (layer "dielectric 3" (type "prepreg") (thickness 0.2))
    (layer "B.Cu" (type "copper") (thickness 0.035))
    (layer "B.Mask" (type "Bottom Solder Mask") (thickness 0.01))))
  (gr_rect (start 0 0) (end 20 20) (layer "Edge.Cuts") (width 0.1))
  (segment (start 2 2) (end 8 2) (width 0.3) (layer "In1.Cu"))
  (segment (start 2 4) (end 8 4) (width 0.3) (layer "In2.Cu"))))";

// The z range of the triangles of one copper layer, in millimetres.
bool copperHeights(const SceneMesh& mesh, int layer, float& low, float& high) {
  const MeshGroup* group = mesh.find(SceneGroupKind::Copper, layer);
  if (!group || group->triangles.empty()) return false;
  low = high = group->triangles[0].position[2];
  for (const MeshVertex& v : group->triangles) {
    low = std::min(low, v.position[2]);
    high = std::max(high, v.position[2]);
  }
  return true;
}

TEST(CopperLayerDepth, InnerLayersLieWhereTheStackupPutsThem) {
  ScratchDirectory scratch("tarvik-depth");
  ASSERT_TRUE(scratch.ok());
  ASSERT_TRUE(testing_support::writeFile(scratch.file("four.kicad_pcb"), FourLayers));
  OpenedBoard opened = openBoard(scratch.file("four.kicad_pcb"));
  ASSERT_TRUE(opened.whole()) << opened.Problem;
  const SceneMesh mesh = boardMesh(*opened.World->Board);
  struct Case {
    int layer;
    double depthMm;
  };
  for (const Case& c : {Case{2, 0.245}, Case{3, 1.345}}) {
    SCOPED_TRACE(c.layer);
    float low = 0, high = 0;
    ASSERT_TRUE(copperHeights(mesh, c.layer, low, high));
    EXPECT_NEAR(high, -c.depthMm, 0.005);
    EXPECT_GT(low, -c.depthMm - 0.05);
  }
}

// A board of 20 copper layers, a track on each: 20 copper layers drawn apart.
TEST(CopperLayerDepth, EveryCopperLayerIsKeptApart) {
  std::string layers = "(0 \"F.Cu\" signal) (31 \"B.Cu\" signal)";
  std::string tracks;
  auto track = [&](const std::string& name, int k) {
    tracks += "(segment (start 1 " + std::to_string(k) + ") (end 5 " + std::to_string(k) +
              ") (width 0.2) (layer \"" + name + "\"))\n";
  };
  track("F.Cu", 0);
  track("B.Cu", 1);
  for (int inner = 1; inner <= 18; ++inner) {
    const std::string name = "In" + std::to_string(inner) + ".Cu";
    layers += " (" + std::to_string(inner) + " \"" + name + "\" signal)";
    track(name, inner + 1);
  }
  ScratchDirectory scratch("tarvik-depth");
  ASSERT_TRUE(scratch.ok());
  ASSERT_TRUE(testing_support::writeFile(scratch.file("twenty.kicad_pcb"),
                                         "(kicad_pcb (version 20221018) (general (thickness 2.4))\n(layers " + layers +
                                             ")\n" + tracks + ")"));
  OpenedBoard opened = openBoard(scratch.file("twenty.kicad_pcb"));
  ASSERT_TRUE(opened.whole()) << opened.Problem;
  const SceneMesh mesh = boardMesh(*opened.World->Board);
  std::set<int> copper;
  std::set<float> heights;
  for (const MeshGroup& group : mesh.groups)
    if (group.group.kind == SceneGroupKind::Copper && !group.triangles.empty()) {
      copper.insert(group.group.layer);
      float low = 0, high = 0;
      copperHeights(mesh, group.group.layer, low, high);
      heights.insert(high);
    }
  EXPECT_EQ(copper.size(), 20u);
  EXPECT_EQ(heights.size(), 20u) << "each layer at a depth of its own";
  // Without a stack-up the layers are spaced evenly through the 2.4 mm board.
  float low = 0, high = 0;
  ASSERT_TRUE(copperHeights(mesh, 118, low, high));  // In18.Cu, the 19th of 20
  EXPECT_NEAR(high, -2.4 * 18 / 19, 0.005);
}

}  // namespace
