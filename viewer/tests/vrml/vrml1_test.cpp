// VRML 1.0 files: property nodes apply to the shapes after them until their
// Separator ends; transforms add up; materials bind per face or vertex.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vrml/VrmlModel.h"
#include "vrml_fixture.h"

namespace {

using namespace vrml_test;

const std::string Triangle = "Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] } IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] }";

struct PlacementCase {
  const char* what;
  std::string body;
  // The corners of the one mesh's first triangle, in millimetres.
  float corners[3][3];
};

TEST(Vrml1, TransformsAndSeparatorsPlaceTheShapes) {
  const float u = 2.54f;
  const PlacementCase cases[] = {
      {"plain, in tenths of an inch", "Separator { " + Triangle + " }", {{0, 0, 0}, {u, 0, 0}, {0, u, 0}}},
      {"translations add up", "Separator { Translation { translation 1 0 0 } Translation { translation 0 0 2 } " +
                                  Triangle + " }",
       {{u, 0, 2 * u}, {2 * u, 0, 2 * u}, {u, u, 2 * u}}},
      {"a Separator keeps its transform to itself",
       "Separator { Separator { Translation { translation 5 5 5 } } " + Triangle + " }",
       {{0, 0, 0}, {u, 0, 0}, {0, u, 0}}},
      {"a Group passes its transform on", "Separator { Group { Translation { translation 0 1 0 } } " + Triangle + " }",
       {{0, u, 0}, {u, u, 0}, {0, 2 * u, 0}}},
      {"a TransformSeparator keeps only its transform",
       "Separator { TransformSeparator { Translation { translation 0 1 0 } " + Triangle + " } IndexedFaceSet { coordIndex [ 0 1 2 ] } }",
       {{0, u, 0}, {u, u, 0}, {0, 2 * u, 0}}},
      {"Transform, Rotation and Scale",
       "Separator { Transform { translation 10 0 0 } Rotation { rotation 0 0 1 1.5707963268 } "
       "Scale { scaleFactor 2 2 2 } " + Triangle + " }",
       {{10 * u, 0, 0}, {10 * u, 2 * u, 0}, {8 * u, 0, 0}}},
      {"MatrixTransform keeps its translation in the last row",
       "Separator { MatrixTransform { matrix 0 1 0 0  -1 0 0 0  0 0 1 0  3 0 0 1 } " + Triangle + " }",
       {{3 * u, 0, 0}, {3 * u, u, 0}, {2 * u, 0, 0}}},
      {"DEF and USE", "DEF Tri Separator { Translation { translation 0 0 1 } " + Triangle + " } Separator { USE Tri }",
       {{0, 0, u}, {u, 0, u}, {0, u, u}}},
      {"Switch draws its chosen child", "Switch { whichChild 1 Separator { Cube { } } Separator { " + Triangle + " } }",
       {{0, 0, 0}, {u, 0, 0}, {0, u, 0}}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<vrml::Model> result = vrml::readModel(Header1 + c.body);
    ASSERT_TRUE(result.ok()) << result.message();
    ASSERT_FALSE(result->Meshes.empty());
    for (size_t v = 0; v < 3; ++v)
      expectVertex(result->Meshes[0], v, c.corners[v][0], c.corners[v][1], c.corners[v][2]);
  }
}

TEST(Vrml1, SwitchChoosesNoneOneOrEveryChild) {
  const std::string children = " Separator { Cube { } } Separator { Cone { parts SIDES } } }";
  const struct {
    const char* which;
    size_t triangles;
  } cases[] = {{"", 0}, {"whichChild -1", 0}, {"whichChild 0", 12}, {"whichChild 1", 32}, {"whichChild 7", 0},
               {"whichChild -3", 44}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.which);
    const Result<vrml::Model> result = vrml::readModel(Header1 + "Switch { " + c.which + children);
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_EQ(result->triangleCount(), c.triangles);
  }
}

using Rgb = std::vector<float>;

struct MaterialCase {
  const char* what;
  std::string properties, faceFields;
  std::vector<Rgb> corners;  // six corners; one when all are the same
};

// Two faces (0 1 2, 0 2 3) of a square after the given property nodes.
TEST(Vrml1, MaterialsBindOverallPerFaceOrPerVertex) {
  const std::string materials = "Material { diffuseColor [ 1 0 0, 0 1 0, 0 0 1, 1 1 1 ] transparency [ 0.25 0 ] } ";
  const Rgb red = {1, 0, 0}, green = {0, 1, 0}, blue = {0, 0, 1}, white = {1, 1, 1};
  const MaterialCase cases[] = {
      {"one material", "Material { diffuseColor 0 1 0 } ", "", {green}},
      {"overall takes the first", materials + "MaterialBinding { value OVERALL } ", "", {red}},
      {"per face", materials + "MaterialBinding { value PER_FACE } ", "", {red, red, red, green, green, green}},
      {"per face indexed", materials + "MaterialBinding { value PER_FACE_INDEXED } ", "materialIndex [ 3 2 ]",
       {white, white, white, blue, blue, blue}},
      // Corners past the four materials take the first one's colour.
      {"per vertex in order", materials + "MaterialBinding { value PER_VERTEX } ", "",
       {red, green, blue, white, red, red}},
      {"per vertex indexed", materials + "MaterialBinding { value PER_VERTEX_INDEXED } ",
       "materialIndex [ 0 1 2 -1 3 3 3 -1 ]", {red, green, blue, white, white, white}},
      {"per vertex indexed through coordIndex", materials + "MaterialBinding { value PER_VERTEX_INDEXED } ", "",
       {red, green, blue, red, blue, white}},
  };
  for (const MaterialCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = Header1 + "Separator { " + c.properties +
                             "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] } "
                             "IndexedFaceSet { coordIndex [ 0 1 2 -1 0 2 3 -1 ] " + c.faceFields + " } }";
    const Result<vrml::Model> result = vrml::readModel(text);
    ASSERT_TRUE(result.ok()) << result.message();
    ASSERT_EQ(result->Meshes.size(), 1u);
    const vrml::Mesh& mesh = result->Meshes[0];
    if (c.corners.size() == 1) {
      EXPECT_TRUE(mesh.Colours.empty());
      EXPECT_EQ(Rgb(mesh.Surface.Diffuse, mesh.Surface.Diffuse + 3), c.corners[0]);
      continue;
    }
    EXPECT_FLOAT_EQ(mesh.Surface.Transparency, 0.25f);
    ASSERT_EQ(mesh.Colours.size(), 18u);
    for (size_t v = 0; v < 6; ++v)
      EXPECT_EQ(Rgb(&mesh.Colours[3 * v], &mesh.Colours[3 * v + 3]), c.corners[v]) << "corner " << v;
  }
}

TEST(Vrml1, NormalsShapeHintsAndUnknownNodes) {
  const std::string text = Header1 +
                           "Info { string \"made by hand\" }\n"
                           "PerspectiveCamera { position 0 0 10 }\n"
                           "Separator {\n"
                           "  ShapeHints { vertexOrdering CLOCKWISE shapeType SOLID faceType CONVEX }\n"
                           "  Texture2 { filename \"x.png\" image 1 1 3 0xffffff }\n"
                           "  Normal { vector [ 0 0 1, 0 0 -1 ] } NormalBinding { value PER_FACE_INDEXED }\n"
                           "  MyNode { fields [ SFFloat size ] size 3 }\n"
                           "  Coordinate3 { point [ 0 0 0, 0 1 0, 1 0 0 ] }\n"
                           "  IndexedFaceSet { coordIndex [ 0 1 2 -1 ] normalIndex [ 1 ] }\n"
                           "  IndexedLineSet { coordIndex [ 0 1 ] }\n"
                           "  AsciiText { string \"R1\" }\n"
                           "}\n";
  std::vector<std::string> warned;
  const Result<vrml::Model> result = vrml::readModel(text, vrml::Limits(), &warned);
  ASSERT_TRUE(result.ok()) << result.message();
  ASSERT_EQ(result->Meshes.size(), 1u);
  const vrml::Mesh& mesh = result->Meshes[0];
  // (0,0,0) (0,1,0) (1,0,0) runs clockwise seen from +z: the hint says so,
  // the given normal (0,0,-1) is turned with it, as VRML 2.0's ccw FALSE
  // does, and the triangle faces +z.
  for (size_t v = 0; v < 3; ++v) EXPECT_NEAR(mesh.Normals[3 * v + 2], 1, 1e-6) << v;
  expectWindingFollowsNormals(mesh);
  EXPECT_EQ(warned, std::vector<std::string>{"line 12: AsciiText is not drawn"});
}

}  // namespace
