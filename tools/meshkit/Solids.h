#pragma once
// Closed solids built into a Mesh with the mesh's current material. Every face
// is wound counter-clockwise seen from outside and carries outward normals.
#include <vector>

#include "Mesh.h"
#include "Vec3.h"

// A corner of a prism outline. Sides between two smooth corners get shaded
// normals (for round outlines); the others are flat.
struct OutlinePoint {
  double u = 0, v = 0;
  bool smooth = false;
};

// Axis-aligned box between lo and hi.
void addBox(Mesh& mesh, const Vec3& lo, const Vec3& hi);

// A cylinder (ra == rb) or truncated cone from a (radius ra) to b (radius rb)
// with `segments` sides and optional flat end caps.
void addFrustum(Mesh& mesh, const Vec3& a, const Vec3& b, double ra, double rb, int segments,
                bool capA = true, bool capB = true);
// A cylinder whose side segment i uses material sideMaterials[i]; the caps use
// the mesh's current material.
void addStripedCylinder(Mesh& mesh, const Vec3& a, const Vec3& b, double r,
                        const std::vector<int>& sideMaterials, bool capA, bool capB);
void addCylinder(Mesh& mesh, const Vec3& a, const Vec3& b, double r, int segments,
                 bool capA = true, bool capB = true);

// Half an ellipsoid standing on the circle of radius r around base, facing
// along axis, height h; rings of latitude and `segments` sides. Open at the base.
void addDome(Mesh& mesh, const Vec3& base, const Vec3& axis, double r, double h, int segments,
             int rings);

// The convex outline (counter-clockwise in the frame's u, v plane) extruded
// along the frame's w axis from w0 to w1, with both end faces.
void addPrism(Mesh& mesh, const Frame& frame, const std::vector<OutlinePoint>& outline, double w0,
              double w1);

// Outline helpers: a rectangle, a stadium (rectangle with half-round ends) and
// a circle, all counter-clockwise around (cu, cv).
std::vector<OutlinePoint> rectangleOutline(double cu, double cv, double width, double height);
std::vector<OutlinePoint> stadiumOutline(double cu, double cv, double length, double width,
                                         int segmentsPerEnd);
std::vector<OutlinePoint> circleOutline(double cu, double cv, double r, int segments);
