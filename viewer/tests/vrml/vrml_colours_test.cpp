// Colours a face or a vertex (Color, colorIndex, colorPerVertex) reach the
// mesh: one colour a vertex where they differ, the surface's colour where
// every vertex has the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vrml/VrmlModel.h"
#include "vrml_fixture.h"

namespace {

using namespace vrml_test;

using Rgb = std::vector<float>;
const Rgb Red = {1, 0, 0}, Green = {0, 1, 0}, Blue = {0, 0, 1}, White = {1, 1, 1}, Grey = {0.5f, 0.5f, 0.5f};

// A square of two triangles (faces 0 1 2 and 0 2 3) under a grey material,
// coloured by the given fields.
std::string square(const std::string& fields) {
  return Header +
         "Shape { appearance Appearance { material Material { diffuseColor 0.5 0.5 0.5 } }\n"
         " geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] }\n"
         " coordIndex [ 0 1 2 -1 0 2 3 -1 ]\n"
         " color Color { color [ 1 0 0, 0 1 0, 0 0 1, 1 1 1 ] }\n " +
         fields + " } }";
}

struct ColourCase {
  const char* what;
  std::string text;
  std::vector<Rgb> corners;  // the six corners' colours in order; one when they are all the same
};

TEST(VrmlColours, PerVertexAndPerFaceWithAndWithoutIndex) {
  const ColourCase cases[] = {
      {"per vertex through coordIndex", square(""), {Red, Green, Blue, Red, Blue, White}},
      {"per vertex through colorIndex", square("colorIndex [ 3 2 1 -1 0 0 1 -1 ]"),
       {White, Blue, Green, Red, Red, Green}},
      {"per face in face order", square("colorPerVertex FALSE"), {Red, Red, Red, Green, Green, Green}},
      {"per face through colorIndex", square("colorPerVertex FALSE colorIndex [ 2 3 ]"),
       {Blue, Blue, Blue, White, White, White}},
      {"a colour past the list falls back to the material's", square("colorPerVertex FALSE colorIndex [ 9 1 ]"),
       {Grey, Grey, Grey, Green, Green, Green}},
      {"one colour everywhere replaces the material's", square("colorIndex [ 0 0 0 -1 0 0 0 -1 ]"), {Red}},
      {"one colour a face, the same for both", square("colorPerVertex FALSE colorIndex [ 1 1 ]"), {Green}},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<vrml::Model> result = vrml::readModel(c.text);
    ASSERT_TRUE(result.ok()) << result.message();
    ASSERT_EQ(result->Meshes.size(), 1u);
    const vrml::Mesh& mesh = result->Meshes[0];
    ASSERT_EQ(mesh.triangleCount(), 2u);
    if (c.corners.size() == 1) {
      EXPECT_TRUE(mesh.Colours.empty());
      EXPECT_EQ(Rgb(mesh.Surface.Diffuse, mesh.Surface.Diffuse + 3), c.corners[0]);
      continue;
    }
    ASSERT_EQ(mesh.Colours.size(), mesh.Positions.size());
    for (size_t v = 0; v < 6; ++v)
      EXPECT_EQ(Rgb(&mesh.Colours[3 * v], &mesh.Colours[3 * v + 3]), c.corners[v]) << "corner " << v;
  }
}

// A model that colours every vertex of its shape red through a Color node
// under a blue material (as some exporters write) is red.
TEST(VrmlColours, ColorNodeOverridesTheMaterial) {
  const std::string text = Header +
                           "Shape { appearance Appearance { material Material { diffuseColor 0.13 0.28 0.87 } }\n"
                           " geometry IndexedFaceSet { colorPerVertex TRUE\n"
                           "  coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] } coordIndex [ 0 1 2 -1 ]\n"
                           "  color Color { color [ 0.81 0.75 0.75, 0.84 0.07 0.05 ] } colorIndex [ 1 1 1 -1 ] } }";
  const Result<vrml::Model> result = vrml::readModel(text);
  ASSERT_TRUE(result.ok()) << result.message();
  const vrml::Mesh& mesh = result->Meshes.at(0);
  EXPECT_TRUE(mesh.Colours.empty());
  EXPECT_FLOAT_EQ(mesh.Surface.Diffuse[0], 0.84f);
  EXPECT_FLOAT_EQ(mesh.Surface.Diffuse[2], 0.05f);
}

// A mirroring transform turns the winding over; each corner keeps its colour.
TEST(VrmlColours, MirroredFacesKeepTheirCornersColours) {
  const Result<vrml::Model> result =
      vrml::readModel(Header + "Transform { scale -1 1 1 children " + square("").substr(Header.size()) + " }");
  ASSERT_TRUE(result.ok()) << result.message();
  const vrml::Mesh& mesh = result->Meshes.at(0);
  ASSERT_EQ(mesh.Colours.size(), mesh.Positions.size());
  for (size_t v = 0; v < 6; ++v) {
    // Red at the origin, green at x = -2.54, blue at (-2.54, 2.54), white at y = 2.54.
    const float x = mesh.Positions[3 * v], y = mesh.Positions[3 * v + 1];
    const Rgb expected = x == 0 ? (y == 0 ? Red : White) : (y == 0 ? Green : Blue);
    EXPECT_EQ(Rgb(&mesh.Colours[3 * v], &mesh.Colours[3 * v + 3]), expected) << "corner " << v;
  }
  expectWindingFollowsNormals(mesh);
}

}  // namespace
