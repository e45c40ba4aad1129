#include "picking/NamedTriangleSink.h"

void NamedTriangleSink::begin(ScenePrimitive primitive) {
  keep_ = !names_.empty() && primitive != ScenePrimitive::Points && primitive != ScenePrimitive::Lines;
  MeshSink::begin(primitive);
}

void NamedTriangleSink::vertex(const SceneVertex& v) {
  if (keep_) MeshSink::vertex(v);
}

void NamedTriangleSink::end() {
  if (keep_) MeshSink::end();
  keep_ = false;
}

void NamedTriangleSink::pushName(unsigned int name) {
  names_.push_back(name);
  SceneGroup group;
  group.index = static_cast<int>(names_.front());
  MeshSink::beginGroup(group);
}

void NamedTriangleSink::popName() {
  if (names_.empty()) return;
  names_.pop_back();
  MeshSink::endGroup();
}
