#pragma once
// Pieces that many package models share: the usual colours, leads and labels.
#include <string>

#include "Mesh.h"
#include "Vec3.h"
#include "XglModel.h"

namespace colours {
const Vec3 kBlackPlastic{0.1, 0.1, 0.11};
const Vec3 kTin{0.78, 0.78, 0.8};
const Vec3 kGold{0.85, 0.68, 0.25};
const Vec3 kSteel{0.72, 0.73, 0.75};
const Vec3 kLabelLight{0.88, 0.88, 0.86};
const Vec3 kLabelDark{0.08, 0.08, 0.08};
}  // namespace colours

// Board through which leads pass: leads end this far below the top surface.
const double kLeadBottom = -1.6;
// Segments of round shapes.
const int kRoundSegments = 20;
const int kLeadSegments = 8;

// A round lead going straight down from top to below the board at (x, y).
void addLeadDown(Mesh& mesh, double x, double y, double top, double radius);

// A label whose text (about `chars` characters long) is centred on (cx, cy)
// in the plane z = top, scaled to fit `width` but no larger than maxSize.
ModelLabel topLabel(const std::string& text, double cx, double cy, double top, double width,
                    int chars, double maxSize, const Vec3& colour);

// The same on a vertical face facing -y at y = face: the text reads upright
// seen from the front (from -y), centred on (cx, cz).
ModelLabel frontLabel(const std::string& text, double cx, double face, double cz, double width,
                      int chars, double maxSize, const Vec3& colour);

// A box between the two corner coordinates on each axis, in either order.
void addSpanBox(Mesh& mesh, double x0, double x1, double y0, double y1, double z0, double z1);
