#pragma once
// Small VRML fixtures and checks shared by the VRML reader tests.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "vrml/VrmlModel.h"

namespace vrml_test {

inline const std::string Header = "#VRML V2.0 utf8\n";
inline const std::string Header1 = "#VRML V1.0 ascii\n";

// One triangle (0,0,0) (1,0,0) (0,1,0) facing +z, with the given material.
inline std::string triangle(const std::string& material = "Material { diffuseColor 1 0 0 }") {
  return "Shape { appearance Appearance { material " + material +
         " } geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] } coordIndex [ 0 1 2 -1 ] } }";
}

inline void expectVertex(const vrml::Mesh& mesh, size_t vertex, double x, double y, double z) {
  ASSERT_LT(3 * vertex + 2, mesh.Positions.size());
  EXPECT_NEAR(mesh.Positions[3 * vertex + 0], x, 1e-4) << "vertex " << vertex;
  EXPECT_NEAR(mesh.Positions[3 * vertex + 1], y, 1e-4) << "vertex " << vertex;
  EXPECT_NEAR(mesh.Positions[3 * vertex + 2], z, 1e-4) << "vertex " << vertex;
}

// Every triangle turns counter-clockwise about its corners' normals: the
// winding and the lighting agree.
inline void expectWindingFollowsNormals(const vrml::Mesh& mesh) {
  const float* p = mesh.Positions.data();
  const float* n = mesh.Normals.data();
  for (size_t t = 0; t < mesh.triangleCount(); ++t, p += 9, n += 9) {
    const double e1[3] = {p[3] - p[0], p[4] - p[1], p[5] - p[2]};
    const double e2[3] = {p[6] - p[0], p[7] - p[1], p[8] - p[2]};
    const double face[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                            e1[0] * e2[1] - e1[1] * e2[0]};
    for (int c = 0; c < 3; ++c) {
      const double dot = face[0] * n[3 * c] + face[1] * n[3 * c + 1] + face[2] * n[3 * c + 2];
      ASSERT_GT(dot, 0) << "triangle " << t << " corner " << c;
    }
  }
}

}  // namespace vrml_test
