#include "scene/SceneMesh.h"

const MeshGroup* SceneMesh::find(SceneGroupKind kind, int layer) const {
  const bool layered = kind == SceneGroupKind::Copper || kind == SceneGroupKind::Mask || kind == SceneGroupKind::Silkscreen;
  for (const MeshGroup& g : groups)
    if (g.group.kind == kind && (!layered || g.group.layer == layer)) return &g;
  return nullptr;
}

const MeshGroup* SceneMesh::element(int index) const {
  for (const MeshGroup& g : groups)
    if (g.group.kind == SceneGroupKind::Element && g.group.index == index) return &g;
  return nullptr;
}
