#pragma once
// Three doubles x, y, z, also addressed by index 0 to 2; a plain value type.

struct Vector3 {
  double x = 0, y = 0, z = 0;

  Vector3() = default;
  Vector3(double ax, double ay, double az) : x(ax), y(ay), z(az) {}

  void zero() { x = y = z = 0; }
  void set(double ax, double ay, double az) {
    x = ax;
    y = ay;
    z = az;
  }
  double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  const double* data() const { return &x; }

  Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator/(double d) const { return {x / d, y / d, z / d}; }
};
