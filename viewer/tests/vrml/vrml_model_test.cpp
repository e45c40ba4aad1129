// The VRML 2.0 reader on small models of our own: transforms, DEF/USE,
// materials, given normals, winding, grouping nodes and the files it must
// refuse, each with its reason.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

#include "vrml/VrmlModel.h"
#include "vrml_fixture.h"

namespace {

using vrml::readModel;
using namespace vrml_test;

TEST(VrmlModel, UnitsAreTenthsOfAnInch) {
  const Result<vrml::Model> result = readModel(Header + triangle());
  ASSERT_TRUE(result.ok()) << result.message();
  ASSERT_EQ(result->Meshes.size(), 1u);
  const vrml::Mesh& mesh = result->Meshes[0];
  ASSERT_EQ(mesh.triangleCount(), 1u);
  expectVertex(mesh, 1, 2.54, 0, 0);
  expectVertex(mesh, 2, 0, 2.54, 0);
  EXPECT_FLOAT_EQ(mesh.Surface.Diffuse[0], 1);
  EXPECT_FLOAT_EQ(mesh.Surface.Diffuse[1], 0);
  EXPECT_NEAR(mesh.Normals[2], 1, 1e-6);  // face normal +z
  EXPECT_FLOAT_EQ(result->Max[0], 2.54f);
  EXPECT_FLOAT_EQ(result->Min[2], 0);
}

TEST(VrmlModel, NestedTransformsApplyInsideOut) {
  // Scale by 2 then rotate 90 degrees about z then move by (10,0,0).
  const std::string text = Header +
                           "Transform { translation 10 0 0 rotation 0 0 1 1.5707963268 children [\n"
                           "  Transform { scale 2 2 2 children [ " + triangle() + " ] } ] }";
  const Result<vrml::Model> result = readModel(text);
  ASSERT_TRUE(result.ok()) << result.message();
  const vrml::Mesh& mesh = result->Meshes.at(0);
  expectVertex(mesh, 0, 25.4, 0, 0);
  expectVertex(mesh, 1, 25.4, 5.08, 0);   // (1,0,0) -> (2,0,0) -> (0,2,0) -> (10,2,0)
  expectVertex(mesh, 2, 20.32, 0, 0);     // (0,1,0) -> (0,2,0) -> (-2,0,0)
}

TEST(VrmlModel, TransformCentreAndGroupChildren) {
  // Rotation by 180 degrees about z through centre (1,0,0).
  const std::string text = Header + "Group { children Transform { center 1 0 0 rotation 0 0 1 3.14159265359 "
                                    "children [ " + triangle() + " ] } }";
  const Result<vrml::Model> result = readModel(text);
  ASSERT_TRUE(result.ok()) << result.message();
  const vrml::Mesh& mesh = result->Meshes.at(0);
  expectVertex(mesh, 0, 5.08, 0, 0);
  expectVertex(mesh, 1, 2.54, 0, 0);
}

TEST(VrmlModel, DefUseSharesMaterialsAndShapes) {
  const std::string text = Header + "DEF PIN Material { diffuseColor 0.5 0.5 0.5 transparency 0.25 }\n"
                                    "DEF BODY Transform { children [ " + triangle("USE PIN") + " ] }\n"
                                    "Transform { translation 0 0 1 children [ USE BODY ] }";
  const Result<vrml::Model> result = readModel(text);
  ASSERT_TRUE(result.ok()) << result.message();
  ASSERT_EQ(result->Meshes.size(), 2u);
  EXPECT_FLOAT_EQ(result->Meshes[1].Surface.Diffuse[2], 0.5f);
  EXPECT_FLOAT_EQ(result->Meshes[1].Surface.Transparency, 0.25f);
  expectVertex(result->Meshes[1], 0, 0, 0, 2.54);
}

TEST(VrmlModel, PolygonsAreFannedAndNormalsFollowTheFile) {
  const std::string text = Header +
                           "Shape { geometry IndexedFaceSet {\n"
                           "  coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] }\n"
                           "  coordIndex [ 0, 1, 2, 3 ]\n"  // last face without -1
                           "  normal Normal { vector [ 0 0 -1 ] } normalIndex [ 0 0 0 0 ]\n"
                           "  solid FALSE creaseAngle 0.5 texCoordIndex [ 0 1 2 3 ] } }";
  const Result<vrml::Model> result = readModel(text);
  ASSERT_TRUE(result.ok()) << result.message();
  const vrml::Mesh& mesh = result->Meshes.at(0);
  ASSERT_EQ(mesh.triangleCount(), 2u);
  for (size_t v = 0; v < 6; ++v) EXPECT_NEAR(mesh.Normals[3 * v + 2], -1, 1e-6);
  expectVertex(mesh, 5, 0, 2.54, 0);
}

TEST(VrmlModel, MirroringKeepsFacesOutward) {
  const std::string text = Header + "Transform { scale 1 1 -1 rotation 1 0 0 3.14159265359 children [ " +
                           triangle() + " ] }";
  const Result<vrml::Model> result = readModel(text);
  ASSERT_TRUE(result.ok()) << result.message();
  const vrml::Mesh& mesh = result->Meshes.at(0);
  // Rotating 180 about x maps +z to -z, the mirror back to +z; the winding
  // is turned so the face still faces its normal.
  const float* p = mesh.Positions.data();
  const float e1[3] = {p[3] - p[0], p[4] - p[1], p[5] - p[2]};
  const float e2[3] = {p[6] - p[0], p[7] - p[1], p[8] - p[2]};
  const float z = e1[0] * e2[1] - e1[1] * e2[0];
  EXPECT_GT(z * mesh.Normals[2], 0);
}

TEST(VrmlModel, UnknownNodesAndFieldsAreSkippedAndUndrawnGeometryWarned) {
  const std::string text = Header +
                           "WorldInfo { title \"x\" info [ \"a\" \"b\" ] }\n"
                           "NavigationInfo { type [ \"EXAMINE\" ] headlight TRUE }\n"
                           "Shape { appearance Appearance { texture PixelTexture { image 1 1 3 0xFF0000 } material NULL }\n"
                           "        geometry Extrusion { spine [ 0 0 0, 0 1 0 ] } }\n"
                           "Shape { geometry Extrusion { } }\n"
                           "Shape { geometry IndexedLineSet { } } Shape { geometry PointSet { } }\n"
                           "Inline { url \"other.wrl\" }\n"
                           "ROUTE a.b TO c.d\n" + triangle();
  std::vector<std::string> warned;
  const Result<vrml::Model> result = readModel(text, vrml::Limits(), &warned);
  ASSERT_TRUE(result.ok()) << result.message();
  EXPECT_EQ(result->Meshes.size(), 1u);
  const std::vector<std::string> warnings = {"line 5: Extrusion geometry is not drawn",
                                             "line 8: Inline (a model in another file) is not drawn"};
  EXPECT_EQ(warned, warnings);
}

// Which children of grouping nodes are drawn: a box (12 triangles) and a cone
// without its bottom (32) tell the children apart.
TEST(VrmlModel, GroupingNodesDrawTheirChildrenAndSwitchItsChoice) {
  const std::string box = "Shape { geometry Box { } }", cone = "Shape { geometry Cone { bottom FALSE } }";
  struct Case {
    const char* what;
    std::string text;
    size_t triangles;
  };
  const Case cases[] = {
      {"Switch, first choice", "Switch { whichChoice 0 choice [ " + box + " " + cone + " ] }", 12},
      {"Switch, second choice", "Switch { whichChoice 1 choice [ " + box + " " + cone + " ] }", 32},
      {"Switch, no choice", "Switch { whichChoice -1 choice [ " + box + " " + cone + " ] }", 0},
      {"Switch, choice past the list", "Switch { whichChoice 2 choice [ " + box + " " + cone + " ] }", 0},
      {"Switch without whichChoice", "Switch { choice [ " + box + " ] }", 0},
      {"Switch, a NULL choice keeps its place", "Switch { whichChoice 1 choice [ NULL " + cone + " ] }", 32},
      {"Switch of a DEF'd group", "Switch { whichChoice 0 choice DEF G Group { children [ " + box + " ] } }", 12},
      {"LOD draws its first level", "LOD { range [ 10 ] level [ " + cone + " " + box + " ] }", 32},
      {"Anchor, Billboard and Collision draw their children",
       "Anchor { url \"x\" children [ " + box + " ] } Billboard { axisOfRotation 0 1 0 children [ " + cone +
           " ] } Collision { collide FALSE proxy " + box + " children [ " + box + " ] }",
       12 + 32 + 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<vrml::Model> result = readModel(Header + c.text);
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_EQ(result->triangleCount(), c.triangles);
  }
}

// A small file whose shared groups use each other twice, 45 times over,
// would visit 2^45 nodes: it is refused quickly with a message.
TEST(VrmlModel, SharedPartsUsedTooOftenAreRefusedQuickly) {
  for (const std::string& header : {Header, Header1}) {
    SCOPED_TRACE(header);
    const bool v1 = header == Header1;
    std::string text = header + (v1 ? "DEF L0 Group { }\n" : "DEF L0 Group { children [ ] }\n");
    for (int i = 1; i <= 45; ++i) {
      const std::string use = "USE L" + std::to_string(i - 1);
      text += "DEF L" + std::to_string(i) + " Group { " + (v1 ? use + " " + use : "children [ " + use + " " + use + " ]") +
              " }\n";
    }
    EXPECT_LT(text.size(), 2500u);
    const auto start = std::chrono::steady_clock::now();
    const Result<vrml::Model> result = readModel(text);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message().find("expands to more than 2000000 nodes"), std::string::npos) << result.message();
    EXPECT_LT(seconds, 1.0);
  }
}

// The bound counts every use of a shared part: ten doublings of a triangle
// (a group, a shape and its geometry) visit 8177 nodes, each level drawn
// once itself and within the levels above.
TEST(VrmlModel, NodeBoundCountsEveryUse) {
  std::string text = Header + "DEF L0 Group { children [ " + triangle() + " ] }\n";
  for (int i = 1; i <= 10; ++i)
    text += "DEF L" + std::to_string(i) + " Group { children [ USE L" + std::to_string(i - 1) + " USE L" +
            std::to_string(i - 1) + " ] }\n";
  vrml::Limits limits;
  limits.Nodes = 8177;
  const Result<vrml::Model> exact = readModel(text, limits);
  ASSERT_TRUE(exact.ok()) << exact.message();
  EXPECT_EQ(exact->triangleCount(), 2047u);
  limits.Nodes = 8176;
  const Result<vrml::Model> over = readModel(text, limits);
  EXPECT_FALSE(over.ok());
  EXPECT_EQ(over.message(), "line 12: the model expands to more than 8176 nodes (shared parts used too many times)");
}

struct BadModel {
  const char* Name;
  std::string Text;
  size_t Line;
  const char* Why;
};

void PrintTo(const BadModel& bad, std::ostream* out) { *out << bad.Name; }

class VrmlModelRefuses : public testing::TestWithParam<BadModel> {};

TEST_P(VrmlModelRefuses, WithReason) {
  const BadModel& bad = GetParam();
  vrml::Limits limits;
  limits.Vertices = 20000;
  const Result<vrml::Model> result = readModel(bad.Text, limits);
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.message().find(bad.Why), std::string::npos) << result.message();
  EXPECT_EQ(result.message().rfind("line " + std::to_string(bad.Line) + ": ", 0), 0u) << result.message();
}

std::string nested(int depth) {
  std::string text = Header;
  for (int i = 0; i < depth; ++i) text += "Group { children [\n";
  return text;
}

// Each level uses the one before twice: 2^15 triangles once flattened.
std::string doubling() {
  std::string text = Header + "DEF L0 Group { children [ " + triangle() + " ] }\n";
  for (int i = 1; i <= 15; ++i)
    text += "DEF L" + std::to_string(i) + " Group { children [ USE L" + std::to_string(i - 1) + " USE L" +
            std::to_string(i - 1) + " ] }\n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, VrmlModelRefuses,
    testing::Values(
        BadModel{"NotVrml", "#X3D V3.0 utf8\nGroup { }", 1, "not a VRML 2.0 or 1.0 file"},
        BadModel{"Empty", "", 1, "not a VRML 2.0 or 1.0 file"},
        BadModel{"Truncated", Header + "Transform { children [\n" + triangle(), 3, "expected ']'"},
        BadModel{"UnterminatedString", Header + "WorldInfo {\n title \"abc }", 3, "unterminated"},
        BadModel{"UndefinedUse", Header + "\nShape { appearance Appearance { material USE NONE } }", 3,
                 "undefined name 'NONE'"},
        BadModel{"IndexOutOfRange",
                 Header + "Shape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0 ] } coordIndex [ 0 0 7 ] } }",
                 2, "coordIndex 7 out of range (1 points)"},
        BadModel{"BadIndex", Header + "Shape { geometry IndexedFaceSet { coordIndex [ 0 -5 ] } }", 2, "bad index"},
        BadModel{"HugeNumber", Header + "Transform { translation 1e999 0 0 }", 2, "bad number"},
        BadModel{"NaN", Header + "Transform {\n scale nan 1 1 }", 3, "expected a number"},
        BadModel{"BinaryJunk", Header + "Group { \x01\x02 }", 2, "control character"},
        BadModel{"DeepNesting", nested(5000), 103, "too deeply"},
        BadModel{"MissingBrace", Header + "Transform translation 0 0 0", 2, "expected '{'"},
        BadModel{"Doubling", doubling(), 2, "model too large: more than 20000 vertices"},
        BadModel{"ManySpheres",
                 Header + "DEF S Shape { geometry Sphere { } }\nGroup { children [ USE S USE S USE S USE S USE S "
                          "USE S USE S USE S ] }",
                 2, "model too large: more than 20000 vertices"},
        BadModel{"V1Unterminated", Header1 + "Separator {\n Coordinate3 { point [ 0 0 0 ] }\n", 4, "expected '}'"},
        BadModel{"V1UnknownPart", Header1 + "Cylinder {\n parts (SIDES | LID) }", 3, "unknown part 'LID'"},
        BadModel{"V1IndexOutOfRange",
                 Header1 + "Separator { Coordinate3 { point [ 0 0 0, 1 0 0 ] }\n IndexedFaceSet { coordIndex [ 0 1 2 ] } }",
                 3, "coordIndex 2 out of range (2 points)"},
        BadModel{"Proto", Header + "PROTO Box2 [ ] { Box { } }", 2, "PROTO"}),
    [](const testing::TestParamInfo<BadModel>& info) { return std::string(info.param.Name); });

}  // namespace
