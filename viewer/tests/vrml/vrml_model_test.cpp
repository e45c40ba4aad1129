// The VRML 2.0 reader on small models of our own: transforms, DEF/USE,
// materials, given normals, winding and the files it must refuse.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "vrml/VrmlModel.h"

namespace {

using vrml::readModel;

// One triangle (0,0,0) (1,0,0) (0,1,0) facing +z, inside the given wrapper.
std::string triangle(const std::string& material = "Material { diffuseColor 1 0 0 }") {
  return "Shape { appearance Appearance { material " + material +
         " } geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] } coordIndex [ 0 1 2 -1 ] } }";
}

const std::string Header = "#VRML V2.0 utf8\n";

void expectVertex(const vrml::Mesh& mesh, size_t vertex, double x, double y, double z) {
  EXPECT_NEAR(mesh.Positions[3 * vertex + 0], x, 1e-4) << "vertex " << vertex;
  EXPECT_NEAR(mesh.Positions[3 * vertex + 1], y, 1e-4) << "vertex " << vertex;
  EXPECT_NEAR(mesh.Positions[3 * vertex + 2], z, 1e-4) << "vertex " << vertex;
}

TEST(VrmlModel, UnitsAreTenthsOfAnInch) {
  const vrml::ReadResult result = readModel(Header + triangle());
  ASSERT_TRUE(result.Ok) << result.Message;
  ASSERT_EQ(result.Data.Meshes.size(), 1u);
  const vrml::Mesh& mesh = result.Data.Meshes[0];
  ASSERT_EQ(mesh.triangleCount(), 1u);
  expectVertex(mesh, 1, 2.54, 0, 0);
  expectVertex(mesh, 2, 0, 2.54, 0);
  EXPECT_FLOAT_EQ(mesh.Surface.Diffuse[0], 1);
  EXPECT_FLOAT_EQ(mesh.Surface.Diffuse[1], 0);
  EXPECT_NEAR(mesh.Normals[2], 1, 1e-6);  // face normal +z
  EXPECT_FLOAT_EQ(result.Data.Max[0], 2.54f);
  EXPECT_FLOAT_EQ(result.Data.Min[2], 0);
}

TEST(VrmlModel, NestedTransformsApplyInsideOut) {
  // Scale by 2 then rotate 90 degrees about z then move by (10,0,0).
  const std::string text = Header +
                           "Transform { translation 10 0 0 rotation 0 0 1 1.5707963268 children [\n"
                           "  Transform { scale 2 2 2 children [ " + triangle() + " ] } ] }";
  const vrml::ReadResult result = readModel(text);
  ASSERT_TRUE(result.Ok) << result.Message;
  const vrml::Mesh& mesh = result.Data.Meshes.at(0);
  expectVertex(mesh, 0, 25.4, 0, 0);
  expectVertex(mesh, 1, 25.4, 5.08, 0);   // (1,0,0) -> (2,0,0) -> (0,2,0) -> (10,2,0)
  expectVertex(mesh, 2, 20.32, 0, 0);     // (0,1,0) -> (0,2,0) -> (-2,0,0)
}

TEST(VrmlModel, TransformCentreAndGroupChildren) {
  // Rotation by 180 degrees about z through centre (1,0,0).
  const std::string text = Header + "Group { children Transform { center 1 0 0 rotation 0 0 1 3.14159265359 "
                                    "children [ " + triangle() + " ] } }";
  const vrml::ReadResult result = readModel(text);
  ASSERT_TRUE(result.Ok) << result.Message;
  const vrml::Mesh& mesh = result.Data.Meshes.at(0);
  expectVertex(mesh, 0, 5.08, 0, 0);
  expectVertex(mesh, 1, 2.54, 0, 0);
}

TEST(VrmlModel, DefUseSharesMaterialsAndShapes) {
  const std::string text = Header + "DEF PIN Material { diffuseColor 0.5 0.5 0.5 transparency 0.25 }\n"
                                    "DEF BODY Transform { children [ " + triangle("USE PIN") + " ] }\n"
                                    "Transform { translation 0 0 1 children [ USE BODY ] }";
  const vrml::ReadResult result = readModel(text);
  ASSERT_TRUE(result.Ok) << result.Message;
  ASSERT_EQ(result.Data.Meshes.size(), 2u);
  EXPECT_FLOAT_EQ(result.Data.Meshes[1].Surface.Diffuse[2], 0.5f);
  EXPECT_FLOAT_EQ(result.Data.Meshes[1].Surface.Transparency, 0.25f);
  expectVertex(result.Data.Meshes[1], 0, 0, 0, 2.54);
}

TEST(VrmlModel, PolygonsAreFannedAndNormalsFollowTheFile) {
  const std::string text = Header +
                           "Shape { geometry IndexedFaceSet {\n"
                           "  coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] }\n"
                           "  coordIndex [ 0, 1, 2, 3 ]\n"  // last face without -1
                           "  normal Normal { vector [ 0 0 -1 ] } normalIndex [ 0 0 0 0 ]\n"
                           "  solid FALSE creaseAngle 0.5 texCoordIndex [ 0 1 2 3 ] } }";
  const vrml::ReadResult result = readModel(text);
  ASSERT_TRUE(result.Ok) << result.Message;
  const vrml::Mesh& mesh = result.Data.Meshes.at(0);
  ASSERT_EQ(mesh.triangleCount(), 2u);
  for (size_t v = 0; v < 6; ++v) EXPECT_NEAR(mesh.Normals[3 * v + 2], -1, 1e-6);
  expectVertex(mesh, 5, 0, 2.54, 0);
}

TEST(VrmlModel, MirroringKeepsFacesOutward) {
  const std::string text = Header + "Transform { scale 1 1 -1 rotation 1 0 0 3.14159265359 children [ " +
                           triangle() + " ] }";
  const vrml::ReadResult result = readModel(text);
  ASSERT_TRUE(result.Ok) << result.Message;
  const vrml::Mesh& mesh = result.Data.Meshes.at(0);
  // Rotating 180 about x maps +z to -z, the mirror back to +z; the winding
  // is turned so the face still faces its normal.
  const float* p = mesh.Positions.data();
  const float e1[3] = {p[3] - p[0], p[4] - p[1], p[5] - p[2]};
  const float e2[3] = {p[6] - p[0], p[7] - p[1], p[8] - p[2]};
  const float z = e1[0] * e2[1] - e1[1] * e2[0];
  EXPECT_GT(z * mesh.Normals[2], 0);
}

TEST(VrmlModel, UnknownNodesAndFieldsAreSkipped) {
  const std::string text = Header +
                           "WorldInfo { title \"x\" info [ \"a\" \"b\" ] }\n"
                           "NavigationInfo { type [ \"EXAMINE\" ] headlight TRUE }\n"
                           "Switch { whichChoice 0 choice [ Shape { geometry Box { size 1 1 1 } } ] }\n"
                           "Shape { appearance Appearance { texture ImageTexture { url \"t.png\" } material NULL }\n"
                           "        geometry Sphere { radius 1 } }\n"
                           "ROUTE a.b TO c.d\n" + triangle();
  const vrml::ReadResult result = readModel(text);
  ASSERT_TRUE(result.Ok) << result.Message;
  EXPECT_EQ(result.Data.Meshes.size(), 1u);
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
  const vrml::ReadResult result = readModel(bad.Text, 20000);
  EXPECT_FALSE(result.Ok);
  EXPECT_NE(result.Message.find(bad.Why), std::string::npos) << result.Message;
  EXPECT_EQ(result.Line, bad.Line) << result.Message;
  EXPECT_TRUE(result.Data.Meshes.empty());
}

std::string nested(int depth) {
  std::string text = Header;
  for (int i = 0; i < depth; ++i) text += "Group { children [\n";
  return text;
}

// Each level uses the one before twice: 2^20 triangles once flattened.
std::string doubling() {
  std::string text = Header + "DEF L0 Group { children [ " + triangle() + " ] }\n";
  for (int i = 1; i <= 20; ++i)
    text += "DEF L" + std::to_string(i) + " Group { children [ USE L" + std::to_string(i - 1) + " USE L" +
            std::to_string(i - 1) + " ] }\n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, VrmlModelRefuses,
    testing::Values(
        BadModel{"NotVrml", "#VRML V1.0 ascii\nSeparator { }", 1, "not a VRML 2.0"},
        BadModel{"Empty", "", 1, "not a VRML 2.0"},
        BadModel{"Truncated", Header + "Transform { children [\n" + triangle(), 3, "expected ']'"},
        BadModel{"UnterminatedString", Header + "WorldInfo {\n title \"abc }", 3, "unterminated"},
        BadModel{"UndefinedUse", Header + "\nShape { appearance Appearance { material USE NONE } }", 3,
                 "undefined name 'NONE'"},
        BadModel{"IndexOutOfRange",
                 Header + "Shape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0 ] } coordIndex [ 0 0 7 ] } }",
                 0, "out of range"},
        BadModel{"BadIndex", Header + "Shape { geometry IndexedFaceSet { coordIndex [ 0 -5 ] } }", 2, "bad index"},
        BadModel{"HugeNumber", Header + "Transform { translation 1e999 0 0 }", 2, "bad number"},
        BadModel{"NaN", Header + "Transform {\n scale nan 1 1 }", 3, "expected a number"},
        BadModel{"BinaryJunk", Header + "Group { \x01\x02 }", 2, "control character"},
        BadModel{"DeepNesting", nested(5000), 103, "too deeply"},
        BadModel{"MissingBrace", Header + "Transform translation 0 0 0", 2, "expected '{'"},
        BadModel{"Doubling", doubling(), 0, "too large"},
        BadModel{"Proto", Header + "PROTO Box2 [ ] { Box { } }", 2, "PROTO"}),
    [](const testing::TestParamInfo<BadModel>& info) { return std::string(info.param.Name); });

}  // namespace
