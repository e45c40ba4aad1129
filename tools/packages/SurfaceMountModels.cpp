/*
 * Surface-mount package models. Each builder adds one object that references mesh 1, then builds
 * that mesh: tin leads or end caps first, then the body in its own colour, with each part
 * following the addMaterial call for its colour. Gull-wing leads are built from three boxes,
 * mirrored onto either side by the sign s.
 */
#include "SurfaceMountModels.h"

#include <cstdio>

#include "ModelParts.h"
#include "Solids.h"

namespace {

// The object names the mesh only by id 1, so it can be added before the mesh exists.
Mesh& startModel(XglModel& model) {
  model.addObject(1);
  return model.addMesh(1);
}

double landHalfSpan(const PackageSpec& spec, const char* key, double fallback) {
  // Turns a full span value into the distance from the centre line.
  return spec.number(key, fallback) / 2;
}

// A gull-wing lead leaving the body side at y = side (sign s) and ending on
// its land at y = s * end.
void addGullWing(Mesh& mesh, double x, double halfWidth, double side, double s, double end,
                 double height) {
  // First a shoulder leaving the body at the top, then a vertical leg from the board up to height,
  // then a foot 0.18 thick running out to s * end. addSpanBox sorts the corners, so the negative s
  // mirrors the lead onto -y.
  addSpanBox(mesh, x - halfWidth, x + halfWidth, s * side, s * (side + 0.35), height - 0.2, height);
  addSpanBox(mesh, x - halfWidth, x + halfWidth, s * (side + 0.25), s * (side + 0.45), 0, height);
  addSpanBox(mesh, x - halfWidth, x + halfWidth, s * (side + 0.25), s * end, 0, 0.18);
}

}  // namespace

void buildSoModel(const PackageSpec& spec, XglModel& model) {
  Mesh& mesh = startModel(model);
  const int pins = spec.integer("pins", 8), half = pins / 2;
  const double pitch = spec.number("pitch", 1.27), span = landHalfSpan(spec, "span", 5.4);
  const double len = spec.number("length", 4.9), width = spec.number("width", 3.9);
  const double top = 1.65;

  mesh.addMaterial(colours::kTin);
  for (int i = 0; i < pins; ++i) {
    // For 8 pins, i = 0..3 take columns 0..3 on the -y side, and i = 4..7 take columns 3..0 on +y,
    // matching the footprint's counter-clockwise numbering.
    const int column = i < half ? i : pins - 1 - i;
    const double x = -(half - 1) * pitch / 2 + column * pitch;
    // With the default span 5.4, the half span is 2.7, so the feet end at y = ±3.2.
    addGullWing(mesh, x, 0.21, width / 2, i < half ? -1 : 1, span + 0.5, 0.9);
  }
  mesh.addMaterial(colours::kBlackPlastic);
  addBox(mesh, {-len / 2, -width / 2, 0.15}, {len / 2, width / 2, top});
  mesh.addMaterial({0.3, 0.3, 0.32});
  // A thin disc 0.02 high on the top surface marks the pin-1 corner, which lies at -x, -y.
  addCylinder(mesh, {-len / 2 + 0.6, -width / 2 + 0.6, top}, {-len / 2 + 0.6, -width / 2 + 0.6, top + 0.02},
              0.3, 12);
  model.addLabel(topLabel("VALUE", 0.3, 0.2, top, len - 0.8, 8, 0.8, colours::kLabelLight));
}

void buildChipModel(const PackageSpec& spec, XglModel& model) {
  Mesh& mesh = startModel(model);
  const double len = spec.number("length", 2), width = spec.number("width", 1.25);
  const double h = spec.number("height", 0.5), cap = 0.35;
  // The style defaults to resistor. Any other style gets the lighter body and no label.
  const bool resistor = spec.text("style", "resistor") == "resistor";

  mesh.addMaterial(colours::kTin);
  addBox(mesh, {-len / 2, -width / 2, 0}, {-len / 2 + cap, width / 2, h});
  addBox(mesh, {len / 2 - cap, -width / 2, 0}, {len / 2, width / 2, h});
  mesh.addMaterial(resistor ? Vec3{0.12, 0.12, 0.12} : Vec3{0.72, 0.57, 0.4});
  // The body sits between the two caps and is inset by 0.02 in y and below, and by 0.01 at the
  // top.
  addBox(mesh, {-len / 2 + cap, -width / 2 + 0.02, 0.02}, {len / 2 - cap, width / 2 - 0.02, h - 0.01});
  if (resistor)
    model.addLabel(topLabel("VALUE", 0, 0, h - 0.01, len - 2 * cap - 0.1, 3, 0.45,
                            colours::kLabelLight));
}

void buildSot23Model(const PackageSpec& spec, XglModel& model) {
  Mesh& mesh = startModel(model);
  const double len = spec.number("length", 2.9), width = spec.number("width", 1.3);
  const double h = spec.number("height", 1.0), pitch = spec.number("pitch", 1.9);
  const double end = landHalfSpan(spec, "landspan", 2.2) + 0.3;

  mesh.addMaterial(colours::kTin);
  // Two leads lie on the -y side at ±pitch/2 and one is centred on +y, matching the footprint's
  // land placement.
  addGullWing(mesh, -pitch / 2, 0.2, width / 2, -1, end, 0.6);
  addGullWing(mesh, pitch / 2, 0.2, width / 2, -1, end, 0.6);
  addGullWing(mesh, 0, 0.2, width / 2, 1, end, 0.6);
  mesh.addMaterial(colours::kBlackPlastic);
  addBox(mesh, {-len / 2, -width / 2, 0.1}, {len / 2, width / 2, h});
  model.addLabel(topLabel("VALUE", 0, 0, h, len - 0.5, 5, 0.5, colours::kLabelLight));
}
