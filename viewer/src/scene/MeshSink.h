#pragma once
// A sink that keeps scene geometry instead of drawing it: fans and strips are
// split into triangles, every vertex is placed by the sink's own matrix stack,
// scaled to millimetres and given the colour and normal in force. Geometry
// goes to the innermost open group; groups of the same kind, layer and
// element are joined. A sink that shares models keeps each shared model once
// (in SceneMesh::models, in its own frame) and in the group only where each
// drawing of it is placed; otherwise shared models are copied like the rest.

#include <map>
#include <vector>

#include "scene/GeometrySink.h"
#include "scene/SceneMesh.h"

class MeshSink : public GeometrySink {
 public:
  explicit MeshSink(bool shareModels = false);

  bool drawsToGl() const override { return false; }
  void color(double r, double g, double b, double a) override;
  void begin(ScenePrimitive primitive) override;
  void normal(const SceneVertex& n) override;
  void vertex(const SceneVertex& v) override;
  void end() override;
  void pushMatrix() override;
  void popMatrix() override;
  void translate(double x, double y, double z) override;
  void rotate(double degrees, double x, double y, double z) override;
  void scale(double x, double y, double z) override;
  void beginGroup(const SceneGroup& group) override;
  void endGroup() override;
  void beginInstance(const void* key) override;
  void endInstance() override;
  void pushName(unsigned int) override {}
  void popName() override {}
  void highlight(bool) override {}

  // What was collected so far.
  const SceneMesh& mesh() const { return mesh_; }
  // Hands the collected mesh over and starts empty.
  SceneMesh take();

 private:
  using Matrix = double[16];  // column-major, as OpenGL keeps it

  void multiply(const Matrix& m);
  MeshVertex place(const SceneVertex& v) const;
  MeshGroup& target();
  // Where the primitive just ended goes: the shared model being kept, or target().
  MeshGroup& destination();

  SceneMesh mesh_;
  std::vector<int> open_;        // indices into mesh_.groups, innermost last
  std::vector<double> stack_;    // pushed matrices, 16 values each
  Matrix matrix_;
  float colour_[4] = {1, 1, 1, 1};
  SceneVertex normal_ = {0, 0, 1};
  ScenePrimitive primitive_ = ScenePrimitive::Triangles;
  std::vector<MeshVertex> pending_;  // vertices since begin

  bool share_ = false;
  std::map<const void*, int> modelOf_;  // shared models kept, by key
  int instanceDepth_ = 0;
  int keeping_ = -1;       // the model whose first drawing is being kept, or -1
  bool skipping_ = false;  // a drawing of a model already kept
  Matrix placement_;       // the matrix in force when the drawing began
};
