#pragma once
// A point or direction in model space (millimetres).

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

Vec3 operator+(const Vec3& a, const Vec3& b);
Vec3 operator-(const Vec3& a, const Vec3& b);
Vec3 operator*(const Vec3& a, double s);
Vec3 operator-(const Vec3& a);
double dot(const Vec3& a, const Vec3& b);
Vec3 cross(const Vec3& a, const Vec3& b);
double length(const Vec3& a);
// a scaled to unit length; the zero vector stays zero.
Vec3 normalized(const Vec3& a);

// A right-handed frame: a point (u, v, w) of the frame is o + u*U + v*V + w*W.
struct Frame {
  Vec3 o;
  Vec3 u{1, 0, 0}, v{0, 1, 0}, w{0, 0, 1};

  Vec3 at(double a, double b, double c) const { return o + u * a + v * b + w * c; }
  Vec3 dir(double a, double b, double c) const { return u * a + v * b + w * c; }

  // A frame at origin whose w axis is the unit vector along axis.
  static Frame along(const Vec3& origin, const Vec3& axis);
};
