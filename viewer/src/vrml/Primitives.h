#pragma once
// The solid primitives of VRML, centred on the origin with y up, as triangle
// meshes: smooth sides with flat caps and faces.

#include <cstddef>

#include "vrml/MeshWriter.h"

namespace vrml {

// Where a primitive goes: its shape's transform and material, the budget and
// the model it is added to.
struct PrimitiveTarget {
  const Affine& Transform;
  const Material& Surface;
  Budget& Work;
  Model& Out;
  size_t Line;
};

// Segments around the axis of a cylinder, cone or sphere, and rings from
// pole to pole of a sphere.
constexpr int RoundSegments = 32;
constexpr int SphereRings = 16;

void writeBox(const double size[3], const PrimitiveTarget& target);
void writeCylinder(double radius, double height, bool side, bool top, bool bottom, const PrimitiveTarget& target);
void writeCone(double bottomRadius, double height, bool side, bool bottom, const PrimitiveTarget& target);
void writeSphere(double radius, const PrimitiveTarget& target);

}  // namespace vrml
