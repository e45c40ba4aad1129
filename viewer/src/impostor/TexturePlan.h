#pragma once
// Where a flat picture of a board side lies and how many pixels it gets:
// plain data worked out from the side's extent in scene units, so that the
// GL part only renders and draws what the plan says.

#include <vector>

// An axis-aligned rectangle in scene units (x to the right, y upwards).
struct PlanRect {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool empty() const { return !(maxX > minX && maxY > minY); }
};

// The rectangle over every point of the sheets (x, y pairs); empty when they
// hold no finite point.
PlanRect sheetBounds(const std::vector<const std::vector<float>*>& sheets);

struct TexturePlan {
  PlanRect area;      // what the texture covers, a little wider than the side
  int width = 0;      // texels; 0 when there is nothing to picture
  int height = 0;
};

// Pixels a millimetre of board gets at most, and the longest side of a
// texture whatever the GL allows (a 4096 by 4096 RGBA texture is 64 MB).
constexpr double kTexelsPerMm = 10;
constexpr int kLongestTexture = 4096;

// A texture over bounds at pixelsPerUnit texels a scene unit, its longer side
// no more than maxSize texels (the density drops to fit), with a margin of
// two texels all round so that filtering fades to clear at the edges. No
// texels (width 0) for empty bounds or a maxSize below 8.
TexturePlan planTexture(const PlanRect& bounds, double pixelsPerUnit, int maxSize);

// The texture coordinate (0 to 1) of scene point (x, y) on the plan.
inline void texturePoint(const TexturePlan& plan, double x, double y, double& s, double& t) {
  s = (x - plan.area.minX) / (plan.area.maxX - plan.area.minX);
  t = (y - plan.area.minY) / (plan.area.maxY - plan.area.minY);
}
