#include "detail/SimplifiedModel.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double triangleArea(const float* p) {
  const double u[3] = {p[3] - p[0], p[4] - p[1], p[5] - p[2]};
  const double v[3] = {p[6] - p[0], p[7] - p[1], p[8] - p[2]};
  const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  return std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) / 2;
}

// Appends the triangle (three corners of 3 floats) with its face normal.
void addFlatTriangle(vrml::Mesh& out, const float* a, const float* b, const float* c) {
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (length == 0) return;  // collapsed: covers nothing
  for (double& x : n) x /= length;
  for (const float* p : {a, b, c}) {
    out.Positions.insert(out.Positions.end(), p, p + 3);
    for (double x : n) out.Normals.push_back(static_cast<float>(x));
  }
}

// The mesh simplified within targetError (a fraction of its own extent);
// error receives the error reached, as the same fraction.
vrml::Mesh simplifyMesh(const vrml::Mesh& mesh, float targetError, float& error) {
  error = 0;
  const size_t corners = mesh.Positions.size() / 3 / 3 * 3;
  // Corners at the same place become one vertex, so that the simplification
  // sees the surface rather than a soup of separate triangles.
  std::vector<unsigned int> remap(corners);
  const size_t vertices =
      meshopt_generateVertexRemap(remap.data(), nullptr, corners, mesh.Positions.data(), corners, 3 * sizeof(float));
  std::vector<float> positions(vertices * 3);
  meshopt_remapVertexBuffer(positions.data(), mesh.Positions.data(), corners, 3 * sizeof(float), remap.data());
  std::vector<unsigned int> indices(corners);
  meshopt_remapIndexBuffer(indices.data(), nullptr, corners, remap.data());
  std::vector<unsigned int> kept(corners);
  const size_t count = meshopt_simplify(kept.data(), indices.data(), corners, positions.data(), vertices,
                                        3 * sizeof(float), 0, targetError, 0, &error);
  vrml::Mesh out;
  out.Surface = mesh.Surface;
  for (size_t i = 0; i + 2 < count; i += 3)
    addFlatTriangle(out, &positions[kept[i] * 3], &positions[kept[i + 1] * 3], &positions[kept[i + 2] * 3]);
  return out;
}

}  // namespace

SimplifiedModel simplifyModel(const vrml::Model& model) {
  SimplifiedModel simple;
  // Mean colour, by area.
  double sum[4] = {0, 0, 0, 0}, area = 0;
  for (const vrml::Mesh& mesh : model.Meshes) {
    const bool coloured = mesh.Colours.size() == mesh.Positions.size();
    for (size_t i = 0; i + 8 < mesh.Positions.size(); i += 9) {
      const double a = triangleArea(&mesh.Positions[i]);
      const float* rgb = coloured ? &mesh.Colours[i] : mesh.Surface.Diffuse;
      for (int k = 0; k < 3; ++k) sum[k] += a * rgb[k];
      sum[3] += a * (1.0 - mesh.Surface.Transparency);
      area += a;
    }
  }
  if (area > 0)
    for (int k = 0; k < 4; ++k) simple.Colour[k] = static_cast<float>(sum[k] / area);

  const double extent = std::max({model.Max[0] - model.Min[0], model.Max[1] - model.Min[1], model.Max[2] - model.Min[2]});
  if (!(extent > 0)) return simple;
  double worst = 0;
  size_t before = 0, after = 0;
  for (const vrml::Mesh& mesh : model.Meshes) {
    before += mesh.triangleCount();
    const size_t corners = mesh.Positions.size() / 9 * 3;
    const float scale = corners ? meshopt_simplifyScale(mesh.Positions.data(), corners, 3 * sizeof(float)) : 0;
    if (mesh.Colours.size() == mesh.Positions.size() || !(scale > 0)) {
      simple.Mesh.Meshes.push_back(mesh);
      after += mesh.triangleCount();
      continue;
    }
    // The error is measured against each mesh's own extent: scaled to the model's.
    float error = 0;
    simple.Mesh.Meshes.push_back(simplifyMesh(mesh, static_cast<float>(kSimplifyError * extent / scale), error));
    after += simple.Mesh.Meshes.back().triangleCount();
    worst = std::max(worst, static_cast<double>(error) * scale / extent);
  }
  // A mesh that hardly shrinks is not worth a second copy.
  if (before == 0 || after * 4 > before * 3) {
    simple.Mesh = vrml::Model();
    return simple;
  }
  std::copy(model.Min, model.Min + 3, simple.Mesh.Min);
  std::copy(model.Max, model.Max + 3, simple.Mesh.Max);
  simple.Error = worst;
  return simple;
}

const SimplifiedModel& SimplifiedModels::of(const std::shared_ptr<const vrml::Model>& model) {
  std::lock_guard<std::mutex> hold(lock_);
  std::unique_ptr<Kept>& made = made_[model.get()];
  if (!made) made.reset(new Kept{model, simplifyModel(*model)});
  return made->simplified;
}

void SimplifiedModels::clear() {
  std::lock_guard<std::mutex> hold(lock_);
  made_.clear();
}
