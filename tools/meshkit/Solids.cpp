/*
 * Builds closed solids into a Mesh as quads and triangles with normals. The round shapes set up a
 * Frame along their axis with Frame::along and place points in its u, v, w coordinates, so the
 * same code serves any axis direction. The outline helpers produce counter-clockwise OutlinePoint
 * lists for addPrism, which extrudes them along the frame's w axis and closes both ends. Faces go
 * into the mesh's current material, except in addStripedCylinder, which switches material for each
 * side and switches back for its caps.
 */
#include "Solids.h"

#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

// For an edge with direction (du, dv), the vector (dv, -du) points to its right. For example, the
// rectangle's bottom edge from (-1,-1) to (1,-1) gives dir(0, -2, 0), which normalizes to -v.
Vec3 edgeNormal(const Frame& f, const OutlinePoint& p, const OutlinePoint& q) {
  // Outward of a counter-clockwise outline is to the right of each edge.
  return normalized(f.dir(q.v - p.v, -(q.u - p.u), 0));
}

}  // namespace

// The default frame has u, v, w equal to x, y, z at the origin, so the rectangle is centred on the
// box's x, y centre and extruded from lo.z to hi.z. It expects lo <= hi on each axis; addSpanBox
// sorts them.
void addBox(Mesh& mesh, const Vec3& lo, const Vec3& hi) {
  Frame f;
  f.o = {0, 0, 0};
  addPrism(mesh, f, rectangleOutline((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, hi.x - lo.x, hi.y - lo.y),
           lo.z, hi.z);
}

void addStripedCylinder(Mesh& mesh, const Vec3& a, const Vec3& b, double r,
                        const std::vector<int>& sideMaterials, bool capA, bool capB) {
  // One side segment per listed material, so an empty list adds nothing.
  const int segments = static_cast<int>(sideMaterials.size());
  const Vec3 axis = b - a;
  const double h = length(axis);
  const Frame f = Frame::along(a, axis);
  // This is read before any switching, so the caps, and anything added after this call, use the
  // material that was current on entry.
  const int capMaterial = mesh.currentMaterial();
  for (int i = 0; i < segments; ++i) {
    const double t0 = 2 * kPi * i / segments, t1 = 2 * kPi * (i + 1) / segments;
    const Vec3 n0 = f.dir(std::cos(t0), std::sin(t0), 0), n1 = f.dir(std::cos(t1), std::sin(t1), 0);
    mesh.useMaterial(sideMaterials[i]);
    // n0 and n1 are the radial unit directions at the segment's two edges, so the sides shade
    // smoothly from one segment to the next.
    mesh.quad(a + n0 * r, a + n1 * r, a + n1 * r + f.w * h, a + n0 * r + f.w * h, n0, n1, n1, n0);
    mesh.useMaterial(capMaterial);
    // The end at a winds its centre, n1 and n0, in the reverse order of the end at b, so each cap
    // faces outward along its own end of the axis.
    if (capA) mesh.triangle(a, a + n1 * r, a + n0 * r, -f.w);
    if (capB) mesh.triangle(b, b + n0 * r, b + n1 * r, f.w);
  }
}

void addFrustum(Mesh& mesh, const Vec3& a, const Vec3& b, double ra, double rb, int segments,
                bool capA, bool capB) {
  const Vec3 axis = b - a;
  const double h = length(axis);
  const Frame f = Frame::along(a, axis);
  // With segments <= 0 the loop adds nothing.
  for (int i = 0; i < segments; ++i) {
    const double t0 = 2 * kPi * i / segments, t1 = 2 * kPi * (i + 1) / segments;
    const double c0 = std::cos(t0), s0 = std::sin(t0), c1 = std::cos(t1), s1 = std::sin(t1);
    const Vec3 a0 = f.at(ra * c0, ra * s0, 0), a1 = f.at(ra * c1, ra * s1, 0);
    const Vec3 b0 = f.at(rb * c0, rb * s0, h), b1 = f.at(rb * c1, rb * s1, h);
    // The side runs from radius ra at w = 0 to rb at w = h, along (rb-ra)cos t, (rb-ra)sin t, h.
    // The vector (h cos t, h sin t, ra-rb) has zero dot product with it, so it is perpendicular to
    // the side. For a cylinder (ra == rb) it reduces to the radial direction times h.
    const Vec3 n0 = f.dir(h * c0, h * s0, ra - rb), n1 = f.dir(h * c1, h * s1, ra - rb);
    // When one radius is zero, two corners of the quad would coincide at the apex, so a triangle
    // is emitted instead. Its apex normal averages the two edge normals.
    if (rb == 0) {
      mesh.triangle(a0, a1, b0, n0, n1, normalized(n0 + n1));
    } else if (ra == 0) {
      mesh.triangle(a0, b1, b0, normalized(n0 + n1), n1, n0);
    } else {
      mesh.quad(a0, a1, b1, b0, n0, n1, n1, n0);
    }
    // A cap is skipped at a zero radius, where it would have no area.
    if (capA && ra > 0) mesh.triangle(f.at(0, 0, 0), a1, a0, -f.w);
    if (capB && rb > 0) mesh.triangle(f.at(0, 0, h), b0, b1, f.w);
  }
}

void addCylinder(Mesh& mesh, const Vec3& a, const Vec3& b, double r, int segments, bool capA,
                 bool capB) {
  addFrustum(mesh, a, b, r, r, segments, capA, capB);
}

void addDome(Mesh& mesh, const Vec3& base, const Vec3& axis, double r, double h, int segments,
             int rings) {
  const Frame f = Frame::along(base, axis);
  auto point = [&](int ring, int seg) {
    // phi runs from 0 at the base ring to pi/2 at the top, and t runs around the axis. For
    // example, with rings = 4, phi steps by pi/8.
    const double phi = kPi / 2 * ring / rings, t = 2 * kPi * seg / segments;
    return f.at(r * std::cos(phi) * std::cos(t), r * std::cos(phi) * std::sin(t), h * std::sin(phi));
  };
  auto normal = [&](int ring, int seg) {
    const double phi = kPi / 2 * ring / rings, t = 2 * kPi * seg / segments;
    // This is the gradient of x²/r² + y²/r² + z²/h² at point(ring, seg). With x = r cos(phi)
    // cos(t), x/r² becomes cos(phi) cos(t) / r, and likewise for y and z.
    return normalized(f.dir(std::cos(phi) * std::cos(t) / r, std::cos(phi) * std::sin(t) / r,
                            std::sin(phi) / h));
  };
  for (int ring = 0; ring < rings; ++ring) {
    // seg + 1 at the last segment gives t = 2π, the same angle as seg 0, so each ring closes.
    for (int seg = 0; seg < segments; ++seg) {
      // The last band ends in the single apex point(rings, 0) at height h, so it is a fan of
      // triangles whose apex normal is f.w.
      if (ring == rings - 1) {
        mesh.triangle(point(ring, seg), point(ring, seg + 1), point(rings, 0), normal(ring, seg),
                      normal(ring, seg + 1), f.w);
      } else {
        mesh.quad(point(ring, seg), point(ring, seg + 1), point(ring + 1, seg + 1),
                  point(ring + 1, seg), normal(ring, seg), normal(ring, seg + 1),
                  normal(ring + 1, seg + 1), normal(ring + 1, seg));
      }
    }
  }
}

void addPrism(Mesh& mesh, const Frame& f, const std::vector<OutlinePoint>& outline, double w0,
              double w1) {
  const size_t n = outline.size();
  // Fewer than three points cannot enclose an area, so nothing is added.
  if (n < 3) return;
  std::vector<Vec3> vertexNormals(n);
  for (size_t i = 0; i < n; ++i) {
    const OutlinePoint& prev = outline[(i + n - 1) % n];
    const OutlinePoint& next = outline[(i + 1) % n];
    // Each corner's shaded normal averages the outward normals of the two edges that meet there.
    vertexNormals[i] =
        normalized(edgeNormal(f, prev, outline[i]) + edgeNormal(f, outline[i], next));
  }
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const OutlinePoint& p = outline[i];
    const OutlinePoint& q = outline[j];
    const Vec3 a = f.at(p.u, p.v, w0), b = f.at(q.u, q.v, w0);
    const Vec3 c = f.at(q.u, q.v, w1), d = f.at(p.u, p.v, w1);
    // A side is shaded only when both of its corners are smooth. Otherwise it gets the single flat
    // normal of its edge.
    if (p.smooth && q.smooth) {
      mesh.quad(a, b, c, d, vertexNormals[i], vertexNormals[j], vertexNormals[j], vertexNormals[i]);
    } else {
      mesh.quad(a, b, c, d, edgeNormal(f, p, q));
    }
  }
  // Both ends are fan-triangulated from outline[0], which relies on the outline being convex. For
  // example, 4 points give triangles (0,1,2) and (0,2,3). The w0 end lists its points in reverse
  // order so that it faces -w.
  for (size_t i = 1; i + 1 < n; ++i) {
    const OutlinePoint& p0 = outline[0];
    const OutlinePoint& p1 = outline[i];
    const OutlinePoint& p2 = outline[i + 1];
    mesh.triangle(f.at(p0.u, p0.v, w1), f.at(p1.u, p1.v, w1), f.at(p2.u, p2.v, w1), f.w);
    mesh.triangle(f.at(p0.u, p0.v, w0), f.at(p2.u, p2.v, w0), f.at(p1.u, p1.v, w0), -f.w);
  }
}

std::vector<OutlinePoint> rectangleOutline(double cu, double cv, double width, double height) {
  const double hu = width / 2, hv = height / 2;
  return {{cu - hu, cv - hv, false}, {cu + hu, cv - hv, false}, {cu + hu, cv + hv, false},
          {cu - hu, cv + hv, false}};
}

std::vector<OutlinePoint> stadiumOutline(double cu, double cv, double length, double width,
                                         int segmentsPerEnd) {
  // Each half-round end has radius width/2 around a centre at cu ± half. For example, length 10
  // and width 4 give r = 2, centres at cu ± 3, and extreme u at cu ± 5.
  const double r = width / 2, half = length / 2 - r;
  std::vector<OutlinePoint> out;
  for (int end = 0; end < 2; ++end) {
    const double centre = end == 0 ? cu + half : cu - half;
    for (int i = 0; i <= segmentsPerEnd; ++i) {
      // End 0 sweeps from -π/2 to π/2 around the +u centre, and end 1 from π/2 to 3π/2 around the
      // -u centre. Each end contributes segmentsPerEnd + 1 points, all smooth, in
      // counter-clockwise order.
      const double t = -kPi / 2 + kPi * end + kPi * i / segmentsPerEnd;
      out.push_back({centre + r * std::cos(t), cv + r * std::sin(t), true});
    }
  }
  return out;
}

std::vector<OutlinePoint> circleOutline(double cu, double cv, double r, int segments) {
  std::vector<OutlinePoint> out;
  for (int i = 0; i < segments; ++i) {
    // The points start at angle 0 (the +u side) and advance counter-clockwise.
    const double t = 2 * kPi * i / segments;
    out.push_back({cu + r * std::cos(t), cv + r * std::sin(t), true});
  }
  return out;
}
