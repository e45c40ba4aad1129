/*
 * Builds the 3D models of through-hole packages. Each builder reads its sizes from the spec,
 * falling back to a default for every size it reads, and gets mesh 1 from startModel. It then adds
 * solids in colour order: a colour set with addMaterial or useMaterial is followed by the solids
 * drawn in it. Most builders finish with a "VALUE" label on the front or top face. Lengths are in
 * the footprint frame, with x along the row of leads and z = 0 on the board.
 */
#include "ThroughHoleModels.h"

#include <cmath>
#include <vector>

#include "ModelParts.h"
#include "Solids.h"

namespace {

const double kPi = 3.14159265358979323846;

// Adds object 1 and mesh 1 and returns the mesh, so every solid of a builder goes into that one
// mesh.
Mesh& startModel(XglModel& model) {
  model.addObject(1);
  return model.addMesh(1);
}

}  // namespace

// Lies the body along x at height zc = r + 0.3, so it floats 0.3 above the board; with the
// defaults r = 1.25 and zc = 1.55. One cylinder runs the lead wire across the whole pitch, and
// addLeadDown drops it at each end.
void buildAxialModel(const PackageSpec& spec, XglModel& model) {
  Mesh& mesh = startModel(model);
  const double pitch = spec.number("pitch", 10.16), len = spec.number("length", 6.3);
  const double r = spec.number("diameter", 2.5) / 2, lead = spec.number("lead", 0.6) / 2;
  const double zc = r + 0.3;
  const bool diode = spec.text("style", "resistor") == "diode";

  mesh.addMaterial(colours::kTin);
  addCylinder(mesh, {-pitch / 2, 0, zc}, {pitch / 2, 0, zc}, lead, kLeadSegments);
  addLeadDown(mesh, -pitch / 2, 0, zc + lead, lead);
  addLeadDown(mesh, pitch / 2, 0, zc + lead, lead);

  // The straight body stops 0.4 short of each end, and the 0.4-deep domes fill it out to the full
  // length: with length 6.3, end = 2.75 and the domes reach ±3.15.
  const double end = len / 2 - 0.4;
  mesh.addMaterial(diode ? Vec3{0.12, 0.12, 0.13} : Vec3{0.82, 0.72, 0.52});
  addCylinder(mesh, {-end, 0, zc}, {end, 0, zc}, r, kRoundSegments, false, false);
  addDome(mesh, {end, 0, zc}, {1, 0, 0}, r, 0.4, kRoundSegments, 3);
  addDome(mesh, {-end, 0, zc}, {-1, 0, 0}, r, 0.4, kRoundSegments, 3);

  // Bands stand a little proud of the body: colour code or cathode mark.
  struct Band {
    double from, to;
    Vec3 colour;
  };
  // A diode gets one band near +x. A resistor gets three bands 0.5 wide and 0.9 apart from the -x
  // end, plus one near +x: with the defaults the first runs from -2.25 to -1.75.
  std::vector<Band> bands;
  if (diode) {
    bands.push_back({end - 1.0, end - 0.4, {0.8, 0.8, 0.82}});
  } else {
    bands.push_back({-end + 0.5, -end + 1.0, {0.45, 0.25, 0.1}});
    bands.push_back({-end + 1.4, -end + 1.9, {0.05, 0.05, 0.05}});
    bands.push_back({-end + 2.3, -end + 2.8, {0.95, 0.5, 0.1}});
    bands.push_back({end - 1.1, end - 0.6, {0.8, 0.65, 0.2}});
  }
  for (const Band& b : bands) {
    mesh.addMaterial(b.colour);
    addCylinder(mesh, {b.from, 0, zc}, {b.to, 0, zc}, r + 0.03, kRoundSegments);
  }
}

// Stands the disc on edge with its axis along y, centred at zc = 1.8 + r, so its rim clears the
// board by 1.8. The leads start 1.0 below the centre, inside the disc.
void buildDiscCapacitorModel(const PackageSpec& spec, XglModel& model) {
  Mesh& mesh = startModel(model);
  const double pitch = spec.number("pitch", 5.08), r = spec.number("diameter", 6) / 2;
  const double t = spec.number("thickness", 2.5), lead = spec.number("lead", 0.5) / 2;
  const double zc = 1.8 + r;

  mesh.addMaterial(colours::kTin);
  addLeadDown(mesh, -pitch / 2, 0, zc - 1.0, lead);
  addLeadDown(mesh, pitch / 2, 0, zc - 1.0, lead);
  mesh.addMaterial({0.86, 0.55, 0.16});
  addCylinder(mesh, {0, -t / 2, zc}, {0, t / 2, zc}, r, 24);
  model.addLabel(frontLabel("VALUE", 0, -t / 2, zc, 1.4 * r, 4, 1.0, colours::kLabelDark));
}

// An upright can on a dark base disc 0.3 high and 0.3 narrower than the can; the leads start just
// above that base.
void buildRadialCapacitorModel(const PackageSpec& spec, XglModel& model) {
  Mesh& mesh = startModel(model);
  const double pitch = spec.number("pitch", 2.54), r = spec.number("diameter", 6.3) / 2;
  const double h = spec.number("height", 11), lead = spec.number("lead", 0.5) / 2;
  const double base = 0.3;

  mesh.addMaterial(colours::kTin);
  addLeadDown(mesh, -pitch / 2, 0, base + 0.1, lead);
  addLeadDown(mesh, pitch / 2, 0, base + 0.1, lead);
  mesh.addMaterial({0.15, 0.15, 0.15});
  addCylinder(mesh, {0, 0, 0}, {0, 0, base}, r - 0.3, kRoundSegments);

  // The sleeve carries a light stripe on the side of the negative lead (+x).
  const int sleeve = mesh.addMaterial({0.12, 0.2, 0.5});
  const int stripe = mesh.addMaterial({0.82, 0.84, 0.86});
  // With 24 segments, segment i faces t = (i + 0.5) · 15°. sin t > 0.85 holds only for 67.5°,
  // 82.5°, 97.5° and 112.5°, so segments 4 to 7 form the stripe, about 60° of arc facing +x.
  const int segments = 24;
  std::vector<int> sides(segments, sleeve);
  for (int i = 0; i < segments; ++i) {
    // Segment i faces the direction (sin t, -cos t) of the frame along +z.
    const double t = 2 * kPi * (i + 0.5) / segments;
    if (std::sin(t) > 0.85) sides[i] = stripe;
  }
  // Switches back to the sleeve colour, since the stripe was added last, so the shoulder frustum
  // after the striped sides is drawn in the sleeve's colour.
  mesh.useMaterial(sleeve);
  addStripedCylinder(mesh, {0, 0, base}, {0, 0, h - 0.4}, r, sides, true, false);
  // The shoulder narrows the can by 0.35 over its top 0.4. The light lid sits inside that, and the
  // label lies on the lid's top at h - 0.02.
  addFrustum(mesh, {0, 0, h - 0.4}, {0, 0, h}, r, r - 0.35, segments, false, false);
  mesh.addMaterial({0.76, 0.77, 0.8});
  addCylinder(mesh, {0, 0, h - 0.3}, {0, 0, h - 0.02}, r - 0.35, segments);
  model.addLabel(topLabel("VALUE", 0, 0, h - 0.02, 2 * r - 1.8, 4, 1.1, colours::kLabelDark));
}

// The +x lead ends 0.2 higher than the other and is joined by a tin box, with a dark box between
// the leads.
void buildLedModel(const PackageSpec& spec, XglModel& model) {
  Mesh& mesh = startModel(model);
  const double pitch = spec.number("pitch", 2.54), r = spec.number("diameter", 3) / 2;
  const double h = spec.number("height", 5.3), lead = spec.number("lead", 0.5) / 2;
  const double base = 0.8, flange = r + 0.4, flat = r + 0.1;

  mesh.addMaterial(colours::kTin);
  addLeadDown(mesh, -pitch / 2, 0, base + 2.0, lead);
  addLeadDown(mesh, pitch / 2, 0, base + 2.2, lead);
  addSpanBox(mesh, pitch / 2 - 0.1, 0.15, -0.25, 0.25, base + 1.8, base + 2.2);
  mesh.addMaterial({0.2, 0.2, 0.2});
  addSpanBox(mesh, 0.15, 0.45, -0.15, 0.15, base + 2.2, base + 2.45);

  // Red epoxy, partly see-through; the flange is cut flat on the cathode side.
  mesh.addMaterial({0.95, 0.1, 0.08}, 0.75);
  // a0 is where the flange circle meets the line x = flat. The outline sweeps from a0 to 2π - a0,
  // and the chord at x = flat closes it. With the defaults, flange = 1.9 and flat = 1.6, so a0 ≈
  // 0.57 rad. The two end points at the chord are marked false and the arc points true.
  const double a0 = std::acos(flat / flange);
  std::vector<OutlinePoint> outline;
  const int steps = 20;
  for (int i = 0; i <= steps; ++i) {
    const double t = a0 + (2 * kPi - 2 * a0) * i / steps;
    outline.push_back({flange * std::cos(t), flange * std::sin(t), i != 0 && i != steps});
  }
  addPrism(mesh, Frame(), outline, base, base + 1.0);
  // The dome adds r above top, so the tip lands at base + h: with the defaults the cylinder ends
  // at 4.6 and the tip is at 6.1.
  const double top = base + h - r;
  addCylinder(mesh, {0, 0, base + 1.0}, {0, 0, top}, r, kRoundSegments, false, false);
  addDome(mesh, {0, 0, top}, {0, 0, 1}, r, r, kRoundSegments, 5);
}

// Pins 0 to half - 1 run along -y with x increasing, and the rest come back along +y. For 8 pins,
// i = 4 shares column 3 with i = 3. The x columns at pitch 2.54 are -3.81, -1.27, 1.27 and 3.81,
// and the body length is 4 · 2.54 - 0.3 = 9.86.
void buildDilModel(const PackageSpec& spec, XglModel& model) {
  Mesh& mesh = startModel(model);
  const int pins = spec.integer("pins", 8), half = pins / 2;
  const double pitch = spec.number("pitch", 2.54), span = spec.number("span", 7.62);
  const double width = spec.number("width", 6.35), len = half * pitch - 0.3;
  const double bottom = 0.5, top = 3.8;

  mesh.addMaterial(colours::kTin);
  for (int i = 0; i < pins; ++i) {
    const int column = i < half ? i : pins - 1 - i;
    const double x = -(half - 1) * pitch / 2 + column * pitch;
    const double s = i < half ? -1 : 1;
    // Each pin has three parts: a shoulder from the body's side out past the span at z 1.2 to
    // 1.45, a wide leg down to the body's bottom, and a narrow tip from there to kLeadBottom.
    addSpanBox(mesh, x - 0.75, x + 0.75, s * width / 2, s * (span / 2 + 0.15), 1.2, 1.45);
    addSpanBox(mesh, x - 0.75, x + 0.75, s * (span / 2 - 0.1), s * (span / 2 + 0.15), bottom, 1.2);
    addSpanBox(mesh, x - 0.25, x + 0.25, s * (span / 2 - 0.1), s * (span / 2 + 0.15), kLeadBottom,
               bottom);
  }
  mesh.addMaterial(colours::kBlackPlastic);
  addBox(mesh, {-len / 2, -width / 2, bottom}, {len / 2, width / 2, top});

  // Notch at the pin 1 end and the pin 1 dot, a shade lighter than the body.
  mesh.addMaterial({0.28, 0.28, 0.3});
  // A half circle of radius 0.8 centred on the -x end, with t from -π/2 to π/2, so it lies on the
  // body; the prism is only 0.02 thick on the top face.
  std::vector<OutlinePoint> notch;
  for (int i = 0; i <= 8; ++i) {
    const double t = -kPi / 2 + kPi * i / 8;
    notch.push_back({-len / 2 + 0.8 * std::cos(t), 0.8 * std::sin(t), true});
  }
  addPrism(mesh, Frame(), notch, top, top + 0.02);
  // The dot sits 1.2 in from the -x end and 1.1 in from the -y side, the corner of the first pin.
  addCylinder(mesh, {-len / 2 + 1.2, -width / 2 + 1.1, top}, {-len / 2 + 1.2, -width / 2 + 1.1, top + 0.02},
              0.45, 12);
  model.addLabel(topLabel("VALUE", 0.4, 0.3, top, len - 2.4, 6, 1.5, colours::kLabelLight));
}

// The middle lead drops straight down. The outer leads leave the body 1.27 from the centre and
// bend out to ±pitch between z 1.6 and 0.7: at the default pitch, from ±1.27 to ±2.54.
void buildTo92Model(const PackageSpec& spec, XglModel& model) {
  Mesh& mesh = startModel(model);
  const double pitch = spec.number("pitch", 2.54);
  const double r = 2.4, flat = -1.0, bottom = 2.6, top = 7.3, lead = 0.22;

  mesh.addMaterial(colours::kTin);
  for (int i = -1; i <= 1; ++i) {
    const double x = i * 1.27, X = i * pitch;
    if (i == 0) {
      addLeadDown(mesh, 0, 0, bottom + 0.1, lead);
      continue;
    }
    addCylinder(mesh, {x, 0, bottom + 0.1}, {x, 0, 1.6}, lead, kLeadSegments);
    addCylinder(mesh, {x, 0, 1.6}, {X, 0, 0.7}, lead, kLeadSegments);
    addLeadDown(mesh, X, 0, 0.7, lead);
  }
  mesh.addMaterial(colours::kBlackPlastic);
  // asin(-1 / 2.4) ≈ -0.43 rad, so the arc from a0 to π - a0 bulges towards +y and its chord is
  // the flat face at y = -1.0, where the label goes.
  const double a0 = std::asin(flat / r);
  std::vector<OutlinePoint> outline;
  const int steps = 16;
  for (int i = 0; i <= steps; ++i) {
    const double t = a0 + (kPi - 2 * a0) * i / steps;
    outline.push_back({r * std::cos(t), r * std::sin(t), i != 0 && i != steps});
  }
  addPrism(mesh, Frame(), outline, bottom, top);
  model.addLabel(frontLabel("VALUE", 0, flat, (bottom + top) / 2 + 0.6, 3.8, 5, 0.9,
                            colours::kLabelLight));
}

// The plastic body spans y -2.3 to 0.9, and the steel tab stands behind it from 0.9 to 2.2, rising
// from the body's bottom to 18.4.
void buildTo220Model(const PackageSpec& spec, XglModel& model) {
  Mesh& mesh = startModel(model);
  const double pitch = spec.number("pitch", 2.54);
  const double front = -2.3, back = 0.9, tabBack = 2.2, bottom = 3.0, top = 12.2;

  mesh.addMaterial(colours::kTin);
  for (int i = -1; i <= 1; ++i) {
    const double x = i * pitch;
    addSpanBox(mesh, x - 0.75, x + 0.75, -0.25, 0.25, 1.8, bottom);
    // Each lead is 1.5 wide from 1.8 up to the body and 0.8 wide below that, down to kLeadBottom.
    addSpanBox(mesh, x - 0.4, x + 0.4, -0.25, 0.25, kLeadBottom, 1.8);
  }
  // The metal tab with its mounting hole (left open between four bars).
  mesh.addMaterial(colours::kSteel);
  addSpanBox(mesh, -5, 5, back, tabBack, bottom, 13.8);
  addSpanBox(mesh, -5, -1.8, back, tabBack, 13.8, 17.4);
  addSpanBox(mesh, 1.8, 5, back, tabBack, 13.8, 17.4);
  addSpanBox(mesh, -5, 5, back, tabBack, 17.4, 18.4);
  mesh.addMaterial(colours::kBlackPlastic);
  addSpanBox(mesh, -5, 5, front, back, bottom, top);
  model.addLabel(frontLabel("VALUE", 0, front, 8.2, 8.0, 4, 1.8, colours::kLabelLight));
}

void buildCrystalModel(const PackageSpec& spec, XglModel& model) {
  Mesh& mesh = startModel(model);
  const double pitch = spec.number("pitch", 4.88), len = spec.number("length", 11);
  const double width = spec.number("width", 4.65), h = spec.number("height", 3.5);

  mesh.addMaterial(colours::kTin);
  addLeadDown(mesh, -pitch / 2, 0, 0.2, 0.22);
  addLeadDown(mesh, pitch / 2, 0, 0.2, 0.22);
  mesh.addMaterial({0.2, 0.2, 0.2});
  // The base plate is 0.3 longer and wider than the can and 0.4 thick; the can stands on it from
  // 0.4 up to h.
  addPrism(mesh, Frame(), stadiumOutline(0, 0, len + 0.3, width + 0.3, 8), 0, 0.4);
  mesh.addMaterial({0.8, 0.8, 0.83});
  addPrism(mesh, Frame(), stadiumOutline(0, 0, len, width, 8), 0.4, h);
  model.addLabel(topLabel("VALUE", 0, 0, h, len - 3, 6, 1.2, colours::kLabelDark));
}

void buildHeaderModel(const PackageSpec& spec, XglModel& model) {
  Mesh& mesh = startModel(model);
  const int pins = spec.integer("pins", 2);
  // Each block is 0.1 narrower than the pitch, so neighbouring blocks leave a gap of 0.1; with
  // pins = 0 nothing is added.
  const double pitch = spec.number("pitch", 2.54), block = pitch / 2 - 0.05;

  mesh.addMaterial(colours::kGold);
  for (int i = 0; i < pins; ++i) {
    const double x = -(pins - 1) * pitch / 2 + i * pitch;
    // Square pins 0.64 wide run from 3.0 below the board to 8.5 above it.
    addSpanBox(mesh, x - 0.32, x + 0.32, -0.32, 0.32, -3.0, 8.5);
  }
  mesh.addMaterial(colours::kBlackPlastic);
  for (int i = 0; i < pins; ++i) {
    const double x = -(pins - 1) * pitch / 2 + i * pitch;
    addSpanBox(mesh, x - block, x + block, -block, block, 0, 2.5);
  }
}
