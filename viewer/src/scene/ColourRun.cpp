#include "scene/ColourRun.h"

#include "scene/ScenePrimitives.h"

void ColourRun::set(double r, double g, double b, double a) {
  if (known_ && r == rgba_[0] && g == rgba_[1] && b == rgba_[2] && a == rgba_[3]) return;
  sceneColor(context_, r, g, b, a);
  rgba_[0] = r;
  rgba_[1] = g;
  rgba_[2] = b;
  rgba_[3] = a;
  known_ = true;
}
