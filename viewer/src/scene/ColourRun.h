#pragma once
// Sets scene colours through sceneColor, leaving out a call that would repeat
// the colour set just before. Inside a display list every colour call ends a
// block of vertices, so dropping the repeats keeps the geometry in few blocks
// while the colours in force stay exactly the same.

struct SceneContext;

class ColourRun {
 public:
  explicit ColourRun(const SceneContext& context) : context_(context) {}
  void set(double r, double g, double b, double a);
  // Forget the last colour: the next set always reaches OpenGL.
  void reset() { known_ = false; }

 private:
  const SceneContext& context_;
  bool known_ = false;
  double rgba_[4] = {0, 0, 0, 0};
};
