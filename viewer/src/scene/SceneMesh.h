#pragma once
// Scene geometry kept as plain data: what a mesh sink collected, for export,
// off-screen checks and tests. Positions are board millimetres (one scene unit
// is 100 mm), normals unit length in the same frame, colours as drawn.

#include <vector>

#include "scene/GeometrySink.h"

struct MeshVertex {
  float position[3] = {0, 0, 0};
  float normal[3] = {0, 0, 0};
  float colour[4] = {0, 0, 0, 1};
};

// One drawing of a shared model: the model's index in SceneMesh::models and
// the placement of its vertices (column-major, model millimetres to board
// millimetres).
struct MeshInstance {
  int model = 0;
  double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

struct MeshGroup {
  SceneGroup group;
  std::vector<MeshInstance> instances;  // shared models drawn in the group, when the sink shares them
  std::vector<MeshVertex> triangles;  // three vertices a triangle, counter-clockwise when seen from the front
  std::vector<MeshVertex> lines;      // two vertices a segment
  std::vector<MeshVertex> points;
};

struct SceneMesh {
  std::vector<MeshGroup> groups;  // in the order they were first opened
  std::vector<MeshGroup> models;  // shared models, each kept once, in their own millimetres

  // The first group of that kind (and layer, for copper, mask and
  // silkscreen), or none.
  const MeshGroup* find(SceneGroupKind kind, int layer = 0) const;
  // The group of the element at index, or none.
  const MeshGroup* element(int index) const;
};
