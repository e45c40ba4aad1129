/*
 * Vector arithmetic on Vec3, plus the construction of a frame around a given axis. Frame::along
 * derives u and v from cross products with w, so that u × v = w.
 */
#include "Vec3.h"

#include <cmath>

Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(const Vec3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
Vec3 operator-(const Vec3& a) { return {-a.x, -a.y, -a.z}; }
double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(const Vec3& a) { return std::sqrt(dot(a, a)); }
Vec3 normalized(const Vec3& a) {
  const double l = length(a);
  // A zero vector is returned as is, instead of being divided by zero length.
  return l == 0 ? a : a * (1.0 / l);
}

Frame Frame::along(const Vec3& origin, const Vec3& axis) {
  Frame f;
  f.o = origin;
  f.w = normalized(axis);
  // Any vector not parallel to w gives the other two axes.
  const Vec3 helper = std::fabs(f.w.z) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
  f.u = normalized(cross(helper, f.w));
  // w and u are unit length and perpendicular, so w × u is already unit length and needs no
  // normalizing.
  f.v = cross(f.w, f.u);
  return f;
}
