#pragma once
// The sink that hands scene geometry to OpenGL as immediate-mode calls on the
// current context (and so into a display list while one is compiled).
// Outside a list it flushes after every kVerticesPerFlush vertices: a software
// renderer keeps the vertices of everything drawn since the last flush, which
// for a whole board drawn directly is hundreds of megabytes of memory taken
// fresh from the system.

#include "scene/GeometrySink.h"

class GlSink : public GeometrySink {
 public:
  bool drawsToGl() const override { return true; }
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
  void beginGroup(const SceneGroup&) override {}
  void endGroup() override {}
  void pushName(unsigned int name) override;
  void popName() override;
  void highlight(bool on) override;

  static constexpr unsigned kVerticesPerFlush = 1u << 12;

 private:
  unsigned verticesSinceFlush_ = 0;
};
