#pragma once
// A mesh sink that keeps only what picking can hit: the triangles drawn under
// a selection name, one group per name (SceneGroupKind::Other, the name in
// group.index), whatever groups the drawing opens. As in OpenGL's selection
// mode, geometry drawn with no name on the stack is never a hit; with names
// nested, the outermost one counts, as the pick reads the first name of a hit.

#include <vector>

#include "scene/MeshSink.h"

class NamedTriangleSink : public MeshSink {
 public:
  void begin(ScenePrimitive primitive) override;
  void vertex(const SceneVertex& v) override;
  void end() override;
  void beginGroup(const SceneGroup&) override {}
  void endGroup() override {}
  void pushName(unsigned int name) override;
  void popName() override;

 private:
  std::vector<unsigned int> names_;
  bool keep_ = false;  // the primitive begun is a named surface
};
