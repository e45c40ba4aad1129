// --export-gltf: the written file read back with tinygltf (nodes, vertex
// counts, bounds, materials, axes), and the failures that must leave no file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tiny_gltf.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "board/BoardReader.h"
#include "commands/CommandBoard.h"
#include "commands/ExportCommand.h"
#include "commands/GltfScene.h"
#include "drawing/BoardScene.h"
#include "scene/RenderSettings.h"
#include "testing/ScratchDirectory.h"

using testing_support::ScratchDirectory;
using testing_support::writeFile;

namespace {

// A 50 x 20 mm outline from (10, 5) mm, a board wire on layer 1, a signal with
// a wire on layer 16 and a via, R1 (model "CHIP": one red triangle 2 mm above
// the board, and a label showing the name), U1 mirrored onto the bottom with
// the same model, J1 with a missing model and X without a package.
const char* const kBoard = R"(<?xml version="1.0"?>
<BOARD><NAME>Export me</NAME>
  <WIRES><X1>100000</X1><Y1>50000</Y1><X2>600000</X2><Y2>50000</Y2><LAYER>20</LAYER></WIRES>
  <WIRES><X1>600000</X1><Y1>50000</Y1><X2>600000</X2><Y2>250000</Y2><LAYER>20</LAYER></WIRES>
  <WIRES><X1>600000</X1><Y1>250000</Y1><X2>100000</X2><Y2>250000</Y2><LAYER>20</LAYER></WIRES>
  <WIRES><X1>100000</X1><Y1>250000</Y1><X2>100000</X2><Y2>50000</Y2><LAYER>20</LAYER></WIRES>
  <WIRES><X1>150000</X1><Y1>100000</Y1><X2>250000</X2><Y2>100000</Y2><WIDTH>5000</WIDTH><LAYER>1</LAYER></WIRES>
  <SIGNALS><NAME>A</NAME>
    <WIRES><X1>150000</X1><Y1>200000</Y1><X2>300000</X2><Y2>200000</Y2><WIDTH>5000</WIDTH><LAYER>16</LAYER></WIRES>
    <VIAS><X>300000</X><Y>200000</Y><DRILL>8000</DRILL><SHAPE>1</SHAPE></VIAS>
  </SIGNALS>
  <ELEMENTS><NAME>R1</NAME><VALUE>10k</VALUE><X>200000</X><Y>150000</Y>
    <PACKAGE><NAME>CHIP</NAME><PAD><X>190000</X><Y>150000</Y><DRILL>8000</DRILL></PAD></PACKAGE></ELEMENTS>
  <ELEMENTS><NAME>U1</NAME><VALUE>op amp</VALUE><X>400000</X><Y>150000</Y><MIRROR>1</MIRROR>
    <PACKAGE><NAME>CHIP</NAME></PACKAGE></ELEMENTS>
  <ELEMENTS><NAME>J1</NAME><VALUE>plug</VALUE><X>500000</X><Y>150000</Y>
    <PACKAGE><NAME>NOSUCH</NAME></PACKAGE></ELEMENTS>
  <ELEMENTS><NAME>X</NAME><VALUE></VALUE><X>0</X><Y>0</Y></ELEMENTS>
</BOARD>
)";

// One red triangle 2 mm above the board (model units are 0.1 mm... the
// library scales them; only its side of the board matters here) and a label.
const char* const kChipModel = R"(<WORLD>
<MESH ID="0"><P ID="0">0,0,20</P><P ID="1">20,0,20</P><P ID="2">0,20,20</P>
<MAT ID="1"><DIFF>1,0,0</DIFF></MAT>
<F><FV1><PREF>0</PREF></FV1><FV2><PREF>1</PREF></FV2><FV3><PREF>2</PREF></FV3><MATREF>1</MATREF></F></MESH>
<OBJECT><MESHREF>0</MESHREF></OBJECT>
</WORLD>
)";

// The stand-in for missing models: one blue triangle.
const char* const kUnknownModel = R"(<WORLD>
<MESH ID="0"><P ID="0">0,0,10</P><P ID="1">10,0,10</P><P ID="2">0,10,10</P>
<MAT ID="1"><DIFF>0,0,1</DIFF></MAT>
<F><FV1><PREF>0</PREF></FV1><FV2><PREF>1</PREF></FV2><FV3><PREF>2</PREF></FV3><MATREF>1</MATREF></F></MESH>
<OBJECT><MESHREF>0</MESHREF></OBJECT>
</WORLD>
)";

struct Outcome {
  int code;
  std::string err;
};

bool exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

class ExportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch.ok());
    renderSettings.setDefaults();
    ASSERT_TRUE(writeFile(scratch.file("board.xml"), kBoard));
    ASSERT_TRUE(writeFile(scratch.file("CHIP.xgl"), kChipModel));
    ASSERT_TRUE(writeFile(scratch.file("unknown.xgl"), kUnknownModel));
  }

  Outcome exportBoard(const std::string& out, const std::string& board = "board.xml", bool strict = false) {
    CommandLineOptions options;
    options.command = Command::ExportGltf;
    options.board = scratch.file(board);
    options.output = scratch.file(out);
    options.strict = strict;
    std::ostringstream err;
    const Status status = runExportGltf(options, err);
    return {status.exitCode(), err.str() + (status.ok() ? "" : status.message() + "\n")};
  }

  ::testing::AssertionResult load(const std::string& file, tinygltf::Model& model) {
    tinygltf::TinyGLTF loader;
    std::string error, warning;
    if (!loader.LoadBinaryFromFile(&model, &error, &warning, file))
      return ::testing::AssertionFailure() << "tinygltf: " << error;
    return ::testing::AssertionSuccess();
  }

  ScratchDirectory scratch{"tarvik-export"};
};

// The corners a primitive draws, as indices into its vertices: its indices
// read from the buffer, or every vertex in order when it has none.
std::vector<size_t> cornerIndices(const tinygltf::Model& model, const tinygltf::Primitive& p) {
  std::vector<size_t> corners;
  if (p.indices < 0) {
    const size_t count = model.accessors[static_cast<size_t>(p.attributes.at("POSITION"))].count;
    for (size_t i = 0; i < count; ++i) corners.push_back(i);
    return corners;
  }
  const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(p.indices)];
  const tinygltf::BufferView& v = model.bufferViews[static_cast<size_t>(a.bufferView)];
  const unsigned char* data = model.buffers[static_cast<size_t>(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
  for (size_t i = 0; i < a.count; ++i) {
    if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
      uint16_t index;
      std::memcpy(&index, data + i * 2, 2);
      corners.push_back(index);
    } else {
      EXPECT_EQ(a.componentType, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
      uint32_t index;
      std::memcpy(&index, data + i * 4, 4);
      corners.push_back(index);
    }
  }
  return corners;
}

// Corners drawn by every primitive of a node's mesh (and of its children).
size_t vertexCount(const tinygltf::Model& model, int node) {
  size_t count = 0;
  const tinygltf::Node& n = model.nodes[static_cast<size_t>(node)];
  if (n.mesh >= 0)
    for (const tinygltf::Primitive& p : model.meshes[static_cast<size_t>(n.mesh)].primitives)
      count += cornerIndices(model, p).size();
  for (int child : n.children) count += vertexCount(model, child);
  return count;
}

size_t vertexCount(const MeshGroup& g) { return g.triangles.size() + g.lines.size() + g.points.size(); }

// Bounds of a node's own mesh, from the accessors' min and max.
void bounds(const tinygltf::Model& model, int node, double lo[3], double hi[3]) {
  for (int k = 0; k < 3; ++k) lo[k] = HUGE_VAL, hi[k] = -HUGE_VAL;
  const tinygltf::Node& n = model.nodes[static_cast<size_t>(node)];
  ASSERT_GE(n.mesh, 0) << n.name;
  for (const tinygltf::Primitive& p : model.meshes[static_cast<size_t>(n.mesh)].primitives) {
    const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(p.attributes.at("POSITION"))];
    ASSERT_EQ(a.minValues.size(), 3u);
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], a.minValues[k]);
      hi[k] = std::max(hi[k], a.maxValues[k]);
    }
  }
}

// The meshes of a node and its descendants, each with the matrix that
// places it below the node (column-major).
struct PlacedMesh {
  int mesh;
  std::array<double, 16> matrix;
};

void placedMeshes(const tinygltf::Model& model, int node, const std::array<double, 16>& above,
                  std::vector<PlacedMesh>& out) {
  const tinygltf::Node& n = model.nodes[static_cast<size_t>(node)];
  std::array<double, 16> matrix = above;
  if (n.matrix.size() == 16) {
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) {
        double sum = 0;
        for (int k = 0; k < 4; ++k)
          sum += above[static_cast<size_t>(k * 4 + r)] * n.matrix[static_cast<size_t>(c * 4 + k)];
        matrix[static_cast<size_t>(c * 4 + r)] = sum;
      }
  }
  if (n.mesh >= 0) out.push_back({n.mesh, matrix});
  for (int child : n.children) placedMeshes(model, child, matrix, out);
}

std::vector<PlacedMesh> placedMeshes(const tinygltf::Model& model, int node) {
  std::vector<PlacedMesh> out;
  placedMeshes(model, node, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, out);
  return out;
}

// The positions of the triangles of a node and its descendants, read from the
// buffer and placed by the nodes' matrices.
std::vector<std::array<float, 3>> positions(const tinygltf::Model& model, int node) {
  std::vector<std::array<float, 3>> result;
  for (const PlacedMesh& placed : placedMeshes(model, node))
    for (const tinygltf::Primitive& p : model.meshes[static_cast<size_t>(placed.mesh)].primitives) {
      const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(p.attributes.at("POSITION"))];
      const tinygltf::BufferView& v = model.bufferViews[static_cast<size_t>(a.bufferView)];
      const unsigned char* data =
          model.buffers[static_cast<size_t>(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
      for (const size_t i : cornerIndices(model, p)) {
        EXPECT_LT(i, a.count);
        if (i >= a.count) break;
        float q[3];
        std::memcpy(q, data + i * 12, 12);
        const auto& m = placed.matrix;
        std::array<float, 3> p3;
        for (int r = 0; r < 3; ++r)
          p3[static_cast<size_t>(r)] =
              static_cast<float>(m[static_cast<size_t>(r)] * q[0] + m[static_cast<size_t>(4 + r)] * q[1] +
                                 m[static_cast<size_t>(8 + r)] * q[2] + m[static_cast<size_t>(12 + r)]);
        result.push_back(p3);
      }
    }
  return result;
}

// The base colours of the materials of a node and its descendants.
std::set<std::vector<double>> colours(const tinygltf::Model& model, int node) {
  std::set<std::vector<double>> found;
  for (const PlacedMesh& placed : placedMeshes(model, node))
    for (const tinygltf::Primitive& p : model.meshes[static_cast<size_t>(placed.mesh)].primitives)
      found.insert(model.materials[static_cast<size_t>(p.material)].pbrMetallicRoughness.baseColorFactor);
  return found;
}

int childNamed(const tinygltf::Model& model, const std::string& name) {
  const tinygltf::Node& root = model.nodes[static_cast<size_t>(model.scenes[0].nodes[0])];
  for (int child : root.children)
    if (model.nodes[static_cast<size_t>(child)].name == name) return child;
  return -1;
}

TEST_F(ExportCommandTest, NodesMatchTheBoardAndTheMeshSink) {
  Outcome run = exportBoard("board.glb");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "tarvik3d: warning: no model file NOSUCH.xgl (drawn as the unknown model)\n");
  tinygltf::Model model;
  ASSERT_TRUE(load(scratch.file("board.glb"), model));
  ASSERT_EQ(model.scenes.size(), 1u);
  ASSERT_EQ(model.scenes[0].nodes.size(), 1u);
  const tinygltf::Node& root = model.nodes[static_cast<size_t>(model.scenes[0].nodes[0])];
  EXPECT_EQ(root.name, "Export me");

  // What the mesh sink collects from the same board, read anew.
  BoardReader reader;
  const Status read = readCommandBoard(scratch.file("board.xml"), reader, kicad::ModelFolders());
  ASSERT_TRUE(read.ok()) << read.message();
  const CXMLBoard& board = *reader.Root->Board;
  const SceneMesh mesh = boardMesh(*reader.Root->Board);

  // Element nodes, in board order, with their values.
  std::vector<std::string> elementNames;
  for (int child : root.children) {
    const tinygltf::Node& n = model.nodes[static_cast<size_t>(child)];
    if (n.extras.Has("value")) elementNames.push_back(n.name);
  }
  std::vector<std::string> boardNames;
  for (const CXMLElement* e : board.Elements) boardNames.push_back(e->Name);
  EXPECT_EQ(elementNames, boardNames);
  EXPECT_EQ(model.nodes[static_cast<size_t>(childNamed(model, "U1"))].extras.Get("value").Get<std::string>(), "op amp");

  // Every group's vertices reach its node: body, each copper layer, each element.
  struct Expected {
    std::string node;
    const MeshGroup* group;
  };
  std::vector<Expected> expected = {{"body", mesh.find(SceneGroupKind::Body)}};
  for (int layer : {1, 16}) expected.push_back({copperNodeName(layer), mesh.find(SceneGroupKind::Copper, layer)});
  for (int i = 0; i < 4; ++i) expected.push_back({boardNames[static_cast<size_t>(i)], mesh.element(i)});
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.node);
    ASSERT_NE(e.group, nullptr);
    int node = childNamed(model, e.node);
    ASSERT_GE(node, 0);
    size_t labels = 0;
    for (const MeshGroup& g : mesh.groups)
      if (g.group.kind == SceneGroupKind::Label && g.group.name == e.node) labels += vertexCount(g);
    EXPECT_EQ(vertexCount(model, node), vertexCount(*e.group) + labels);
  }
  EXPECT_GT(vertexCount(model, childNamed(model, "R1")), 3u) << "model and pad";
  EXPECT_EQ(vertexCount(model, childNamed(model, "X")), 0u);

  // The body spans the outline, centred, in metres; its top face is y = 0.
  double lo[3], hi[3];
  bounds(model, childNamed(model, "body"), lo, hi);
  const double want[2][3] = {{-0.025, -0.001, -0.010}, {0.025, 0.0, 0.010}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(lo[k], want[0][k], 1e-6) << k;
    EXPECT_NEAR(hi[k], want[1][k], 1e-6) << k;
  }
  // Y is up: R1's model stands above the top face, mirrored U1's hangs below
  // the bottom; board y grows towards -z.
  float r1Top = -1, u1Bottom = 1;
  for (const auto& p : positions(model, childNamed(model, "R1"))) r1Top = std::max(r1Top, p[1]);
  for (const auto& p : positions(model, childNamed(model, "U1"))) u1Bottom = std::min(u1Bottom, p[1]);
  EXPECT_GT(r1Top, 0.0005f);
  EXPECT_LT(u1Bottom, -0.0015f);
  double wireLo[3], wireHi[3];
  bounds(model, childNamed(model, copperNodeName(16)), wireLo, wireHi);
  EXPECT_LT(wireHi[2], 0.0) << "the signal wire lies at board y 20 mm, above the middle (15 mm)";
}

// R1 and mirrored U1 draw the same model: the file holds it once, placed by
// a child node of each, where the copying mesh sink puts their triangles.
TEST_F(ExportCommandTest, PartsDrawingOneModelShareItsMesh) {
  ASSERT_EQ(exportBoard("board.glb").code, 0);
  tinygltf::Model model;
  ASSERT_TRUE(load(scratch.file("board.glb"), model));
  auto modelMesh = [&](const std::string& part) {
    const tinygltf::Node& n = model.nodes[static_cast<size_t>(childNamed(model, part))];
    for (int child : n.children)
      if (model.nodes[static_cast<size_t>(child)].name == part + " model")
        return model.nodes[static_cast<size_t>(child)].mesh;
    return -1;
  };
  ASSERT_GE(modelMesh("R1"), 0);
  EXPECT_EQ(modelMesh("U1"), modelMesh("R1"));
  ASSERT_GE(modelMesh("J1"), 0);
  EXPECT_NE(modelMesh("J1"), modelMesh("R1")) << "the stand-in is a model of its own";
  size_t meshes = 0;
  for (const tinygltf::Mesh& m : model.meshes)
    meshes += m.name.size() > 6 && m.name.rfind(" model") == m.name.size() - 6;
  EXPECT_EQ(meshes, 2u);

  // Placed, each part's triangles span what the copying sink gives them
  // (board millimetres about the middle (35, 15) to metres, Y up).
  BoardReader reader;
  const Status read = readCommandBoard(scratch.file("board.xml"), reader, kicad::ModelFolders());
  ASSERT_TRUE(read.ok()) << read.message();
  const SceneMesh copied = boardMesh(*reader.Root->Board);
  for (int index : {0, 1, 2}) {
    const MeshGroup* group = copied.element(index);
    ASSERT_NE(group, nullptr);
    SCOPED_TRACE(group->group.name);
    float want[2][3] = {{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}},
          got[2][3] = {{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
    auto widen = [](float box[2][3], const float* p) {
      for (int k = 0; k < 3; ++k) box[0][k] = std::min(box[0][k], p[k]), box[1][k] = std::max(box[1][k], p[k]);
    };
    std::vector<const MeshGroup*> groups = {group};
    for (const MeshGroup& g : copied.groups)
      if (g.group.kind == SceneGroupKind::Label && g.group.name == group->group.name) groups.push_back(&g);
    for (const MeshGroup* g : groups)
      for (const MeshVertex& v : g->triangles) {
        const float p[3] = {(v.position[0] - 35) / 1000, v.position[2] / 1000, -(v.position[1] - 15) / 1000};
        widen(want, p);
      }
    for (const auto& p : positions(model, childNamed(model, group->group.name))) widen(got, p.data());
    for (int side = 0; side < 2; ++side)
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[side][k], want[side][k], 1e-6) << side << " " << k;
  }
}

TEST_F(ExportCommandTest, MaterialsCarryTheColoursDrawn) {
  ASSERT_EQ(exportBoard("board.glb").code, 0);
  tinygltf::Model model;
  ASSERT_TRUE(load(scratch.file("board.glb"), model));
  // R1's model triangle is pure red; J1's stand-in pure blue.
  EXPECT_TRUE(colours(model, childNamed(model, "R1")).count({1, 0, 0, 1}));
  EXPECT_TRUE(colours(model, childNamed(model, "J1")).count({0, 0, 1, 1}));
  EXPECT_FALSE(colours(model, childNamed(model, "J1")).count({1, 0, 0, 1}));
  // Each colour is one material.
  std::set<std::vector<double>> distinct;
  for (const tinygltf::Material& m : model.materials) distinct.insert(m.pbrMetallicRoughness.baseColorFactor);
  EXPECT_EQ(distinct.size(), model.materials.size());
}

// A VRML model that colours its faces one by one (over a blue material)
// gives each colour its own material.
TEST_F(ExportCommandTest, ModelFacesColouredByTheFileKeepTheirColours) {
  ASSERT_TRUE(writeFile(scratch.file("two.wrl"),
                        "#VRML V2.0 utf8\n"
                        "Shape { appearance Appearance { material Material { diffuseColor 0 0 1 } }\n"
                        "  geometry IndexedFaceSet { coord Coordinate { point [0 0 0, 1 0 0, 1 1 0, 0 1 0] }\n"
                        "    coordIndex [0 1 2 -1 0 2 3 -1] colorPerVertex FALSE\n"
                        "    color Color { color [1 0 0, 0 1 0] } } }\n"));
  ASSERT_TRUE(writeFile(scratch.file("b.kicad_pcb"),
                        "(kicad_pcb (version 20221018) (generator test)\n"
                        "(footprint \"T:X\" (layer \"F.Cu\") (at 10 10) (property \"Reference\" \"U1\")\n"
                        "  (model \"two.wrl\" (offset (xyz 0 0 0)) (scale (xyz 1 1 1)) (rotate (xyz 0 0 0)))))\n"));
  const Outcome outcome = exportBoard("two.glb", "b.kicad_pcb");
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  tinygltf::Model model;
  ASSERT_TRUE(load(scratch.file("two.glb"), model));
  const std::set<std::vector<double>> found = colours(model, childNamed(model, "U1"));
  EXPECT_TRUE(found.count({1, 0, 0, 1}));
  EXPECT_TRUE(found.count({0, 1, 0, 1}));
  EXPECT_FALSE(found.count({0, 0, 1, 1}));
}

TEST_F(ExportCommandTest, FailuresLeaveNoFile) {
  ASSERT_EQ(mkdir(scratch.file("folder.glb").c_str(), 0755), 0);
  ASSERT_TRUE(writeFile(scratch.file("broken.xml"), "<BOARD><NAME>x</NAME></WIRES></BOARD>"));
  struct Case {
    std::string out;
    std::string board;
    bool strict;
    int code;
    std::string says;
  };
  const Case cases[] = {
      {"none/board.glb", "board.xml", false, 1, "/none/board.glb: "},
      {"folder.glb", "board.xml", false, 1, "/folder.glb: it is a folder"},
      {"a.glb", "absent.xml", false, 1, "/absent.xml: "},
      {"b.glb", "broken.xml", false, 1, "/broken.xml: "},
      {"c.glb", "board.xml", true, 3, "NOSUCH.xgl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    Outcome run = exportBoard(c.out, c.board, c.strict);
    EXPECT_EQ(run.code, c.code);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    if (c.out != "folder.glb") {
      EXPECT_FALSE(exists(scratch.file(c.out)));
    }
  }
}

TEST_F(ExportCommandTest, ReplacesAnExistingFileWhole) {
  ASSERT_TRUE(writeFile(scratch.file("board.glb"), std::string(1 << 20, 'x')));
  ASSERT_EQ(exportBoard("board.glb").code, 0);
  tinygltf::Model model;
  EXPECT_TRUE(load(scratch.file("board.glb"), model));
}

}  // namespace

// Corners that triangles share are stored once and reached through indices;
// corners at one place with different normals (a box's edge) stay apart. The
// triangles read back through the indices are the ones drawn, in order.
TEST(GltfIndexing, SharedCornersAreStoredOnceAndTrianglesReadBackInOrder) {
  auto vertex = [](float x, float y, float nz) {
    MeshVertex v;
    v.position[0] = x, v.position[1] = y;
    v.normal[1] = nz == 0 ? 1 : 0, v.normal[2] = nz;
    return v;
  };
  struct Case {
    const char* name;
    std::vector<MeshVertex> triangles;
    size_t vertices;  // distinct corners expected
  };
  const Case cases[] = {
      {"square of two triangles", {vertex(0, 0, 1), vertex(1, 0, 1), vertex(1, 1, 1), vertex(0, 0, 1), vertex(1, 1, 1), vertex(0, 1, 1)}, 4},
      {"same places, other normals", {vertex(0, 0, 1), vertex(1, 0, 1), vertex(1, 1, 1), vertex(0, 0, 0), vertex(1, 0, 0), vertex(1, 1, 0)}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneMesh mesh;
    mesh.groups.emplace_back();
    mesh.groups[0].group.kind = SceneGroupKind::Body;
    mesh.groups[0].triangles = c.triangles;
    const tinygltf::Model model = gltfScene(mesh, "b", GltfOrigin());
    ASSERT_EQ(model.meshes.size(), 1u);
    ASSERT_EQ(model.meshes[0].primitives.size(), 1u);
    const tinygltf::Primitive& p = model.meshes[0].primitives[0];
    const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(p.attributes.at("POSITION"))];
    EXPECT_EQ(a.count, c.vertices);
    const std::vector<size_t> corners = cornerIndices(model, p);
    ASSERT_EQ(corners.size(), c.triangles.size());
    const tinygltf::BufferView& v = model.bufferViews[static_cast<size_t>(a.bufferView)];
    const unsigned char* data = model.buffers[0].data.data() + v.byteOffset + a.byteOffset;
    for (size_t i = 0; i < corners.size(); ++i) {
      ASSERT_LT(corners[i], a.count);
      float q[3];
      std::memcpy(q, data + corners[i] * 12, 12);
      // Millimetres (x, y, z) become metres (x, z, -y).
      EXPECT_FLOAT_EQ(q[0], c.triangles[i].position[0] / 1000) << i;
      EXPECT_FLOAT_EQ(q[2], -c.triangles[i].position[1] / 1000) << i;
    }
  }
}
