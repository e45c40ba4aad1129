#include "scene/MeshSink.h"

#include <cmath>
#include <cstring>

#include "scene/ColumnMatrix.h"
#include "units/Units.h"

namespace {

constexpr double kMillimetresPerUnit = units::kMmPerSceneUnit;

bool sameGroup(const SceneGroup& a, const SceneGroup& b) {
  return a.kind == b.kind && a.layer == b.layer && a.index == b.index && a.name == b.name && a.value == b.value;
}

}  // namespace

MeshSink::MeshSink(bool shareModels) : share_(shareModels) {
  std::memset(matrix_, 0, sizeof matrix_);
  matrix_[0] = matrix_[5] = matrix_[10] = matrix_[15] = 1;
}

SceneMesh MeshSink::take() {
  SceneMesh taken = std::move(mesh_);
  mesh_ = SceneMesh();
  open_.clear();
  modelOf_.clear();
  return taken;
}

void MeshSink::color(double r, double g, double b, double a) {
  colour_[0] = static_cast<float>(r);
  colour_[1] = static_cast<float>(g);
  colour_[2] = static_cast<float>(b);
  colour_[3] = static_cast<float>(a);
}

void MeshSink::begin(ScenePrimitive primitive) {
  primitive_ = primitive;
  pending_.clear();
}

void MeshSink::normal(const SceneVertex& n) { normal_ = n; }

void MeshSink::vertex(const SceneVertex& v) {
  if (!skipping_) pending_.push_back(place(v));
}

void MeshSink::end() {
  if (skipping_) {
    pending_.clear();
    return;
  }
  MeshGroup& group = destination();
  const size_t n = pending_.size();
  switch (primitive_) {
    case ScenePrimitive::Points:
      group.points.insert(group.points.end(), pending_.begin(), pending_.end());
      break;
    case ScenePrimitive::Lines:
      group.lines.insert(group.lines.end(), pending_.begin(), pending_.begin() + static_cast<long>(n - n % 2));
      break;
    case ScenePrimitive::Triangles:
      group.triangles.insert(group.triangles.end(), pending_.begin(), pending_.begin() + static_cast<long>(n - n % 3));
      break;
    case ScenePrimitive::TriangleFan:
      for (size_t k = 2; k < n; ++k)
        group.triangles.insert(group.triangles.end(), {pending_[0], pending_[k - 1], pending_[k]});
      break;
    case ScenePrimitive::TriangleStrip:
      // Every second triangle of a strip is turned round to keep its facing.
      for (size_t k = 2; k < n; ++k) {
        if (k % 2 == 0)
          group.triangles.insert(group.triangles.end(), {pending_[k - 2], pending_[k - 1], pending_[k]});
        else
          group.triangles.insert(group.triangles.end(), {pending_[k - 1], pending_[k - 2], pending_[k]});
      }
      break;
  }
  pending_.clear();
}

void MeshSink::pushMatrix() { stack_.insert(stack_.end(), matrix_, matrix_ + 16); }

void MeshSink::popMatrix() {
  if (stack_.size() < 16) return;  // as OpenGL: popping an empty stack changes nothing
  std::memcpy(matrix_, &stack_[stack_.size() - 16], sizeof matrix_);
  stack_.resize(stack_.size() - 16);
}

void MeshSink::multiply(const Matrix& m) {
  Matrix result;
  multiplyColumnMatrices(matrix_, m, result);
  std::memcpy(matrix_, result, sizeof matrix_);
}

void MeshSink::translate(double x, double y, double z) {
  Matrix m;
  columnTranslation(x, y, z, m);
  multiply(m);
}

void MeshSink::scale(double x, double y, double z) {
  Matrix m;
  columnScale(x, y, z, m);
  multiply(m);
}

void MeshSink::rotate(double degrees, double x, double y, double z) {
  Matrix m;
  columnRotation(degrees, x, y, z, m);
  multiply(m);
}

MeshVertex MeshSink::place(const SceneVertex& v) const {
  MeshVertex out;
  const double* m = matrix_;
  const double p[3] = {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
                       m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]};
  // Normals turn with the placement; labels are only scaled evenly, so the
  // matrix itself (renormalised) serves instead of its inverse transpose.
  const SceneVertex& n = normal_;
  double q[3] = {m[0] * n.x + m[4] * n.y + m[8] * n.z, m[1] * n.x + m[5] * n.y + m[9] * n.z,
                 m[2] * n.x + m[6] * n.y + m[10] * n.z};
  const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
  for (int k = 0; k < 3; ++k) {
    out.position[k] = static_cast<float>(p[k] * kMillimetresPerUnit);
    out.normal[k] = static_cast<float>(length > 0 ? q[k] / length : 0);
  }
  std::memcpy(out.colour, colour_, sizeof colour_);
  return out;
}

void MeshSink::beginGroup(const SceneGroup& group) {
  for (size_t i = 0; i < mesh_.groups.size(); ++i)
    if (sameGroup(mesh_.groups[i].group, group)) {
      open_.push_back(static_cast<int>(i));
      return;
    }
  mesh_.groups.emplace_back();
  mesh_.groups.back().group = group;
  open_.push_back(static_cast<int>(mesh_.groups.size() - 1));
}

void MeshSink::endGroup() {
  if (!open_.empty()) open_.pop_back();
}

MeshGroup& MeshSink::target() {
  if (!open_.empty()) return mesh_.groups[static_cast<size_t>(open_.back())];
  beginGroup(SceneGroup());
  const int other = open_.back();
  open_.pop_back();
  return mesh_.groups[static_cast<size_t>(other)];
}

MeshGroup& MeshSink::destination() { return keeping_ >= 0 ? mesh_.models[static_cast<size_t>(keeping_)] : target(); }

void MeshSink::beginInstance(const void* key) {
  if (!share_ || instanceDepth_++ > 0) return;
  auto found = modelOf_.find(key);
  const bool known = found != modelOf_.end();
  const int model = known ? found->second : static_cast<int>(mesh_.models.size());
  if (!known) {
    modelOf_.emplace(key, model);
    mesh_.models.emplace_back();
  }
  // The placement in millimetres: 100 x M x 1/100, the same turn and a
  // translation in millimetres.
  MeshInstance instance;
  instance.model = model;
  std::memcpy(instance.matrix, matrix_, sizeof matrix_);
  for (int k = 12; k < 15; ++k) instance.matrix[k] *= kMillimetresPerUnit;
  target().instances.push_back(instance);
  // The model's own vertices are kept in its frame.
  std::memcpy(placement_, matrix_, sizeof matrix_);
  std::memset(matrix_, 0, sizeof matrix_);
  matrix_[0] = matrix_[5] = matrix_[10] = matrix_[15] = 1;
  keeping_ = known ? -1 : model;
  skipping_ = known;
}

void MeshSink::endInstance() {
  if (!share_ || instanceDepth_ == 0 || --instanceDepth_ > 0) return;
  std::memcpy(matrix_, placement_, sizeof matrix_);
  keeping_ = -1;
  skipping_ = false;
}
