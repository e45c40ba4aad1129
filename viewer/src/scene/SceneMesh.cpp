#include "scene/SceneMesh.h"

const MeshGroup* SceneMesh::find(SceneGroupKind kind, int layer) const {
  for (const MeshGroup& g : groups)
    if (g.group.kind == kind && (kind != SceneGroupKind::Copper || g.group.layer == layer)) return &g;
  return nullptr;
}

const MeshGroup* SceneMesh::element(int index) const {
  for (const MeshGroup& g : groups)
    if (g.group.kind == SceneGroupKind::Element && g.group.index == index) return &g;
  return nullptr;
}
