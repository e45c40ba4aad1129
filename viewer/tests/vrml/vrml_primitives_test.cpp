// Box, Cylinder, Cone and Sphere (and VRML 1.0's Cube and parts) become
// closed, outward-facing meshes of the right size in millimetres.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "vrml/VrmlModel.h"
#include "vrml_fixture.h"

namespace {

using namespace vrml_test;

// One table row: the scene text, the triangle count expected of its single mesh, the expected
// model bounds, and which of the two extra surface checks apply.
struct PrimitiveCase {
  const char* what;
  std::string text;
  size_t triangles;
  float min[3], max[3];  // mm
  bool closed;  // a whole solid (or parts that face each other away)
  bool round;   // a sphere: every normal points away from the centre
};

TEST(VrmlPrimitives, SizedPlacedAndFacingOutwards) {
  // Millimetres per scene unit as the expected bounds use it: a default Box of size 2 spans -u to
  // u, and translation 1 moves it to 0 through 2u.
  const float u = 2.54f;
  const std::string red = "appearance Appearance { material Material { diffuseColor 1 0 0 } } ";
  // Counts add up across rows: a default Cylinder's 128 triangles are 64 of side plus 64 of caps,
  // and each cone part or cap takes 32, so VRML 1.0 SIDES|TOP gives 64 + 32 = 96; the mirrored
  // Sphere must still face outwards.
  const PrimitiveCase cases[] = {
      {"Box, default size 2", Header + "Shape { geometry Box { } }", 12, {-u, -u, -u}, {u, u, u}, true, false},
      {"Box 1 x 2 x 4", Header + "Shape { geometry Box { size 1 2 4 } }", 12, {-u / 2, -u, -2 * u},
       {u / 2, u, 2 * u}, true, false},
      {"Box moved", Header + "Transform { translation 1 0 0 children Shape { geometry Box { } } }", 12,
       {0, -u, -u}, {2 * u, u, u}, true, false},
      {"Cylinder, default", Header + "Shape { geometry Cylinder { } }", 128, {-u, -u, -u}, {u, u, u}, true, false},
      {"Cylinder without caps", Header + "Shape { geometry Cylinder { radius 0.5 height 4 top FALSE bottom FALSE } }",
       64, {-u / 2, -2 * u, -u / 2}, {u / 2, 2 * u, u / 2}, true, false},
      {"Cylinder caps only", Header + "Shape { geometry Cylinder { side FALSE } }", 64, {-u, -u, -u}, {u, u, u},
       true, false},
      {"Cone", Header + "Shape { geometry Cone { bottomRadius 0.5 height 1 } }", 64, {-u / 2, -u / 2, -u / 2},
       {u / 2, u / 2, u / 2}, true, false},
      {"Cone without its bottom", Header + "Shape { geometry Cone { bottom FALSE } }", 32, {-u, -u, -u}, {u, u, u},
       false, false},
      {"Sphere", Header + "Shape { " + red + "geometry Sphere { radius 0.5 } }", 960, {-u / 2, -u / 2, -u / 2},
       {u / 2, u / 2, u / 2}, true, true},
      {"Sphere turned over by a mirror",
       Header + "Transform { scale 1 -1 1 children Shape { geometry Sphere { } } }", 960, {-u, -u, -u}, {u, u, u},
       true, true},
      {"VRML 1.0 Cube", Header1 + "Cube { width 1 height 2 depth 4 }", 12, {-u / 2, -u, -2 * u},
       {u / 2, u, 2 * u}, true, false},
      {"VRML 1.0 Cylinder sides only", Header1 + "Cylinder { parts SIDES radius 0.5 }", 64,
       {-u / 2, -u, -u / 2}, {u / 2, u, u / 2}, true, false},
      {"VRML 1.0 Cylinder side and top", Header1 + "Cylinder { parts (SIDES|TOP) }", 96, {-u, -u, -u}, {u, u, u},
       false, false},
      {"VRML 1.0 Cone bottom", Header1 + "Cone { parts ( BOTTOM ) bottomRadius 2 }", 32, {-2 * u, -u, -2 * u},
       {2 * u, -u, 2 * u}, false, false},
      {"VRML 1.0 Sphere", Header1 + "Sphere { radius 2 }", 960, {-2 * u, -2 * u, -2 * u}, {2 * u, 2 * u, 2 * u},
       true, true},
  };
  for (const PrimitiveCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> warned;
    // Warnings are gathered in warned, and every primitive here must parse with none.
    const Result<vrml::Model> result = vrml::readModel(c.text, vrml::Limits(), &warned);
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_TRUE(warned.empty());
    ASSERT_EQ(result->Meshes.size(), 1u);
    const vrml::Mesh& mesh = result->Meshes[0];
    EXPECT_EQ(mesh.triangleCount(), c.triangles);
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(result->Min[a], c.min[a], 1e-4) << "axis " << a;
      EXPECT_NEAR(result->Max[a], c.max[a], 1e-4) << "axis " << a;
    }
    expectWindingFollowsNormals(mesh);
    // A closed solid's triangles add up to no area vector: none is missing
    // or turned the wrong way.
    if (c.closed) {
      double sum[3] = {0, 0, 0};
      const float* p = mesh.Positions.data();
      // Positions holds nine floats per triangle, three corners of x, y, z, so p steps by 9; each
      // cross product of two edges is twice the triangle's area vector, e.g. corners (0,0,0),
      // (1,0,0), (0,1,0) add (0, 0, 1).
      for (size_t t = 0; t < mesh.triangleCount(); ++t, p += 9) {
        const double e1[3] = {p[3] - p[0], p[4] - p[1], p[5] - p[2]};
        const double e2[3] = {p[6] - p[0], p[7] - p[1], p[8] - p[2]};
        sum[0] += e1[1] * e2[2] - e1[2] * e2[1];
        sum[1] += e1[2] * e2[0] - e1[0] * e2[2];
        sum[2] += e1[0] * e2[1] - e1[1] * e2[0];
      }
      for (double s : sum) EXPECT_NEAR(s, 0, 1e-3);
    }
    if (c.round) {
      // Positions and Normals run in step, three floats per vertex, so v indexes both arrays.
      for (size_t v = 0; v < mesh.Positions.size(); v += 3) {
        const float* p = &mesh.Positions[v];
        const float* n = &mesh.Normals[v];
        // Each sphere is centred at the origin with symmetric bounds, so c.max[0] is its radius in
        // millimetres.
        const double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        EXPECT_NEAR(r, c.max[0], 1e-4);
        // Position divided by r is the unit outward direction; its dot product with the normal is
        // 1 only for a unit normal pointing straight out, and an inward normal would give -1.
        EXPECT_NEAR((p[0] * n[0] + p[1] * n[1] + p[2] * n[2]) / r, 1, 1e-4);
      }
    }
  }
}

// The Cylinder takes the Shape's material: the green diffuse colour and half transparency land in
// the mesh's Surface, and no per-vertex Colours are made.
TEST(VrmlPrimitives, TakeTheirShapesMaterial) {
  const Result<vrml::Model> result =
      vrml::readModel(Header +
                      "Shape { appearance Appearance { material Material { diffuseColor 0 1 0 transparency 0.5 } } "
                      "geometry Cylinder { } }");
  ASSERT_TRUE(result.ok()) << result.message();
  const vrml::Mesh& mesh = result->Meshes.at(0);
  EXPECT_FLOAT_EQ(mesh.Surface.Diffuse[1], 1);
  EXPECT_FLOAT_EQ(mesh.Surface.Transparency, 0.5f);
  EXPECT_TRUE(mesh.Colours.empty());
}

}  // namespace
