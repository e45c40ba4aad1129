#include "commands/ViewFraming.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "units/Units.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFieldOfView = 45.0;      // degrees, vertical, as the window's
constexpr double kMmPerSceneUnit = units::kMmPerSceneUnit;  // one scene unit is 100 mm
// The tilt of the isometric view: the angle whose tangent is 1 / sqrt(2).
constexpr double kIsoTilt = 35.26438968;

using Matrix = double[16];

void identity(Matrix m) {
  for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1 : 0;
}

// out = a * b (out may be a or b).
void multiply(const Matrix a, const Matrix b, Matrix out) {
  double r[16];
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[col * 4 + k];
      r[col * 4 + row] = s;
    }
  std::copy(r, r + 16, out);
}

// m = m * R(degrees about axis 0, 1 or 2), as glRotated does.
void rotate(Matrix m, double degrees, int axis) {
  if (degrees == 0) return;
  double r[16];
  identity(r);
  const double c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180);
  const int a = (axis + 1) % 3, b = (axis + 2) % 3;
  r[a * 4 + a] = c;
  r[a * 4 + b] = s;
  r[b * 4 + a] = -s;
  r[b * 4 + b] = c;
  multiply(m, r, m);
}

// m = m * T(x, y, z).
void translate(Matrix m, double x, double y, double z) {
  for (int row = 0; row < 4; ++row) m[12 + row] += m[row] * x + m[4 + row] * y + m[8 + row] * z;
}

void transform(const Matrix m, const double p[3], double w, double out[4]) {
  for (int row = 0; row < 4; ++row) out[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row] * w;
}

void ortho(Matrix m, double halfWidth, double halfHeight, double zNear, double zFar) {
  identity(m);
  m[0] = 1 / halfWidth;
  m[5] = 1 / halfHeight;
  m[10] = -2 / (zFar - zNear);
  m[14] = -(zFar + zNear) / (zFar - zNear);
}

void frustum(Matrix m, double tanHalfWidth, double tanHalfHeight, double zNear, double zFar) {
  std::fill(m, m + 16, 0.0);
  m[0] = 1 / tanHalfWidth;
  m[5] = 1 / tanHalfHeight;
  m[10] = -(zFar + zNear) / (zFar - zNear);
  m[11] = -1;
  m[14] = -2 * zFar * zNear / (zFar - zNear);
}

}  // namespace

ViewPose poseOf(const RenderOptions& options, ViewSide side) {
  ViewPose pose;
  pose.side = side;
  pose.rotate = options.rotate;
  pose.zoom = options.zoom;
  pose.pan = options.pan;
  pose.perspective = options.perspective;
  pose.fit = options.fit;
  pose.margin = options.margin;
  return pose;
}

void viewRotation(const ViewPose& pose, double out[16]) {
  identity(out);
  // The extra rotation turns the picture the side gives.
  rotate(out, pose.rotate.x, 0);
  rotate(out, pose.rotate.y, 1);
  rotate(out, pose.rotate.z, 2);
  // Each side brings that face of the board towards the camera, the board's
  // top (or, for the edges, its normal) pointing up the image.
  switch (pose.side) {
    case ViewSide::Top:
      break;
    case ViewSide::Bottom:
      rotate(out, 180, 1);
      break;
    case ViewSide::Front:
      rotate(out, -90, 0);
      break;
    case ViewSide::Back:
      rotate(out, 180, 1);
      rotate(out, -90, 0);
      break;
    case ViewSide::Left:
      rotate(out, 90, 1);
      rotate(out, -90, 0);
      break;
    case ViewSide::Right:
      rotate(out, -90, 1);
      rotate(out, -90, 0);
      break;
    case ViewSide::Iso:
      rotate(out, kIsoTilt, 0);
      rotate(out, -45, 1);
      rotate(out, -90, 0);
      break;
  }
  rotate(out, pose.turn, 2);
}

ViewCamera frameView(const ViewPose& pose, const SceneBox& box, int width, int height) {
  ViewCamera camera;
  const double w = std::max(width, 1), h = std::max(height, 1);
  double centre[3], radius = 0;
  for (int k = 0; k < 3; ++k) {
    centre[k] = (box.min[k] + box.max[k]) / 2;
    radius += (box.max[k] - box.min[k]) * (box.max[k] - box.min[k]) / 4;
  }
  radius = std::max(std::sqrt(radius), 1e-6);

  double rotation[16];
  viewRotation(pose, rotation);
  const double tanHalfHeight = std::tan(kFieldOfView * kPi / 360);
  const double tanHalfWidth = tanHalfHeight * w / h;

  // The outline's points (or the box's corners) on both faces, seen along
  // the view, about the box's centre.
  std::vector<std::array<double, 2>> points;
  for (size_t i = 0; i + 1 < box.outline.size(); i += 2) points.push_back({box.outline[i], box.outline[i + 1]});
  if (points.empty())
    for (int i = 0; i < 4; ++i) points.push_back({i & 1 ? box.max[0] : box.min[0], i & 2 ? box.max[1] : box.min[1]});
  double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
  std::vector<std::array<double, 3>> corners;
  for (const auto& point : points)
    for (double z : {box.min[2], box.max[2]}) {
      const double p[3] = {point[0] - centre[0], point[1] - centre[1], z - centre[2]};
      double q[4];
      transform(rotation, p, 1, q);
      corners.push_back({q[0], q[1], q[2]});
      for (int k = 0; k < 2; ++k) {
        lo[k] = std::min(lo[k], q[k]);
        hi[k] = std::max(hi[k], q[k]);
      }
    }

  double shift[2] = {0, 0};  // in view space, so the fitted box is centred
  double distance;           // from the camera to the box's centre
  double halfWidth = 0, halfHeight = 0;  // of the orthographic volume
  if (pose.fit) {
    const double freeWidth = std::max(w - 2.0 * pose.margin, 1.0), freeHeight = std::max(h - 2.0 * pose.margin, 1.0);
    shift[0] = -(lo[0] + hi[0]) / 2;
    shift[1] = -(lo[1] + hi[1]) / 2;
    double unitsPerPixel = std::max((hi[0] - lo[0]) / freeWidth, (hi[1] - lo[1]) / freeHeight);
    if (!(unitsPerPixel > 0)) unitsPerPixel = 2 * radius / std::min(w, h);
    halfWidth = unitsPerPixel * w / 2;
    halfHeight = unitsPerPixel * h / 2;
    // Perspective: the nearest camera from which every corner lies inside
    // the free part of the image.
    const double limitX = tanHalfWidth * freeWidth / w, limitY = tanHalfHeight * freeHeight / h;
    auto nearest = [&] {
      double d = radius * 1e-3;
      for (const auto& q : corners) {
        d = std::max(d, q[2] + std::fabs(q[0] + shift[0]) / limitX);
        d = std::max(d, q[2] + std::fabs(q[1] + shift[1]) / limitY);
      }
      return d;
    };
    distance = nearest();
    // Nearer parts look larger: move the view until the picture of the
    // points is centred, then come as near as they allow again.
    for (int round = 0; pose.perspective && round < 8; ++round) {
      double nlo[2] = {HUGE_VAL, HUGE_VAL}, nhi[2] = {-HUGE_VAL, -HUGE_VAL};
      for (const auto& q : corners) {
        const double depth = distance - q[2];
        const double n[2] = {(q[0] + shift[0]) / (depth * tanHalfWidth), (q[1] + shift[1]) / (depth * tanHalfHeight)};
        for (int k = 0; k < 2; ++k) nlo[k] = std::min(nlo[k], n[k]), nhi[k] = std::max(nhi[k], n[k]);
      }
      shift[0] -= (nlo[0] + nhi[0]) / 2 * distance * tanHalfWidth;
      shift[1] -= (nlo[1] + nhi[1]) / 2 * distance * tanHalfHeight;
      distance = nearest();
    }
  } else {
    const double half = radius / pose.zoom;
    halfWidth = w >= h ? half * w / h : half;
    halfHeight = w >= h ? half : half * h / w;
    distance = radius / std::sin(std::atan(std::min(tanHalfWidth, tanHalfHeight))) / pose.zoom;
  }

  // Everything within twenty radii of the board's centre is drawn (parts
  // stand well above small boards).
  const double reach = 20 * radius;
  if (pose.perspective) {
    frustum(camera.projection, tanHalfWidth, tanHalfHeight, std::max(distance - reach, distance * 0.02),
            distance + reach);
  } else {
    distance = std::max(distance, 2 * reach);
    ortho(camera.projection, halfWidth, halfHeight, distance - reach, distance + reach);
  }

  Matrix& mv = camera.modelView;
  identity(mv);
  translate(mv, shift[0], shift[1], -distance);
  multiply(mv, rotation, mv);
  translate(mv, pose.pan.x / kMmPerSceneUnit - centre[0], pose.pan.y / kMmPerSceneUnit - centre[1],
            pose.pan.z / kMmPerSceneUnit - centre[2]);
  return camera;
}

bool projectPoint(const ViewCamera& camera, int width, int height, const double point[3], double& x, double& y) {
  double eye[4], clip[4];
  transform(camera.modelView, point, 1, eye);
  double e[3] = {eye[0], eye[1], eye[2]};
  transform(camera.projection, e, eye[3], clip);
  if (!(clip[3] > 0)) return false;
  x = (clip[0] / clip[3] + 1) / 2 * width;
  y = (clip[1] / clip[3] + 1) / 2 * height;
  return true;
}
