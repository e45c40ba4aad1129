#include "ModelParts.h"

#include <algorithm>

#include "Solids.h"

namespace {

const double kHalfPi = 1.5707963267948966;
const double kCell = 0.8;         // glyph advance at size 1
const double kCapHeight = 0.98;   // glyph height above the baseline at size 1
const double kLift = 0.02;        // gap between a surface and the label on it

double fitSize(double width, int chars, double maxSize) {
  return std::min(maxSize, width / (chars * kCell));
}

}  // namespace

void addLeadDown(Mesh& mesh, double x, double y, double top, double radius) {
  addCylinder(mesh, {x, y, top}, {x, y, kLeadBottom}, radius, kLeadSegments);
}

ModelLabel topLabel(const std::string& text, double cx, double cy, double top, double width,
                    int chars, double maxSize, const Vec3& colour) {
  const double size = fitSize(width, chars, maxSize);
  ModelLabel l;
  l.text = text;
  l.location = {cx - chars * kCell * size / 2, cy - kCapHeight * size / 2, top + kLift};
  l.size = {size, size, 1};
  l.colour = colour;
  return l;
}

ModelLabel frontLabel(const std::string& text, double cx, double face, double cz, double width,
                      int chars, double maxSize, const Vec3& colour) {
  const double size = fitSize(width, chars, maxSize);
  ModelLabel l;
  l.text = text;
  // A quarter turn about x stands the label up: its y axis becomes +z and
  // its raised side faces -y.
  l.location = {cx - chars * kCell * size / 2, face - kLift, cz - kCapHeight * size / 2};
  l.rotation = {kHalfPi, 0, 0};
  l.size = {size, size, 1};
  l.colour = colour;
  return l;
}

void addSpanBox(Mesh& mesh, double x0, double x1, double y0, double y1, double z0, double z1) {
  addBox(mesh, {std::min(x0, x1), std::min(y0, y1), std::min(z0, z1)},
         {std::max(x0, x1), std::max(y0, y1), std::max(z0, z1)});
}
