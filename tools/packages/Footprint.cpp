/*
 * Turns a listed package into pads and lands. makeFootprint clears the output, reads the shared
 * pitch, drill and elongation with their defaults, and then takes one branch per kind. The helpers
 * append pads or lands, and compute dual-row positions numbered counter-clockwise from the lower
 * left. An unknown kind leaves an empty footprint and returns false.
 */
#include "Footprint.h"

#include <cstdio>

namespace {

void addPad(Footprint& f, const std::string& pin, double x, double y, double angle, int shape,
            double drill, int elongation = 0) {
  FootprintPad p;
  p.pin = pin;
  p.x = x;
  p.y = y;
  p.angle = angle;
  p.shape = shape;
  p.drill = drill;
  p.elongation = elongation;
  f.pads.push_back(p);
}

void addLand(Footprint& f, const std::string& pin, double x, double y, double dx, double dy) {
  FootprintLand l;
  l.pin = pin;
  l.x = x;
  l.y = y;
  l.dx = dx;
  l.dy = dy;
  f.lands.push_back(l);
}

// "AxB" as two numbers.
void size2(const PackageSpec& spec, const std::string& key, double& a, double& b) {
  // Both values are zeroed first so that an unparsed part stays 0, and a missing key parses the
  // fallback "0x0". For example, "1.5x0.6" gives a = 1.5 and b = 0.6.
  a = b = 0;
  std::sscanf(spec.text(key, "0x0").c_str(), "%lfx%lf", &a, &b);
}

// Pin positions of a dual in-line row pair: pins 1..n/2 along the lower row
// from left to right, the rest along the upper row from right to left.
void dualRowPosition(int pin, int pins, double pitch, double span, double& x, double& y) {
  const int half = pins / 2;
  // For example, with 8 pins at pitch 2.54, half = 4 and first = -3.81. Pins 1 to 4 run from x =
  // -3.81 to 3.81 at -span/2, and pins 5 to 8 run back from 3.81 to -3.81 at +span/2.
  const double first = -(half - 1) * pitch / 2;
  if (pin <= half) {
    x = first + (pin - 1) * pitch;
    y = -span / 2;
  } else {
    x = -first - (pin - half - 1) * pitch;
    y = span / 2;
  }
}

}  // namespace

bool makeFootprint(const PackageSpec& spec, Footprint& out, std::string& error) {
  // The output is reset so that a failing call leaves nothing from an earlier footprint.
  out = Footprint();
  const std::string& kind = spec.kind;
  const double pitch = spec.number("pitch", 2.54);
  const double drill = spec.number("drill", 0.8);
  const int elongation = spec.integer("elongation", 100);
  if (kind == "axial" || kind == "disc" || kind == "radialcap" || kind == "led" ||
      kind == "crystal") {
    // The two-lead kinds share two round pads one pitch apart, centred on the origin.
    addPad(out, "1", -pitch / 2, 0, 0, kPadRound, drill);
    addPad(out, "2", pitch / 2, 0, 0, kPadRound, drill);
  } else if (kind == "dil") {
    const int pins = spec.integer("pins", 8);
    for (int pin = 1; pin <= pins; ++pin) {
      double x, y;
      dualRowPosition(pin, pins, pitch, spec.number("span", 7.62), x, y);
      // The long pads are turned 90 degrees and use the package's elongation percentage.
      addPad(out, std::to_string(pin), x, y, 90, kPadLong, drill, elongation);
    }
  } else if (kind == "so") {
    const int pins = spec.integer("pins", 8);
    double dx, dy;
    size2(spec, "land", dx, dy);
    for (int pin = 1; pin <= pins; ++pin) {
      double x, y;
      dualRowPosition(pin, pins, pitch, spec.number("span", 5.4), x, y);
      addLand(out, std::to_string(pin), x, y, dx, dy);
    }
  } else if (kind == "to92") {
    // Staggered offset pads give room between the narrow pitch.
    addPad(out, "1", -pitch, 0, 90, kPadOffset, drill, elongation);
    addPad(out, "2", 0, 0, 270, kPadOffset, drill, elongation);
    addPad(out, "3", pitch, 0, 90, kPadOffset, drill, elongation);
  } else if (kind == "to220") {
    // The pins sit at -pitch, 0 and +pitch.
    for (int pin = 1; pin <= 3; ++pin)
      addPad(out, std::to_string(pin), (pin - 2) * pitch, 0, 90, kPadLong, drill, elongation);
  } else if (kind == "header") {
    const int pins = spec.integer("pins", 2);
    for (int pin = 1; pin <= pins; ++pin)
      addPad(out, std::to_string(pin), -(pins - 1) * pitch / 2 + (pin - 1) * pitch, 0, 0,
             kPadOctagon, drill);
  } else if (kind == "chip") {
    double dx, dy;
    size2(spec, "land", dx, dy);
    const double half = spec.number("landpitch", 1.9) / 2;
    addLand(out, "1", -half, 0, dx, dy);
    addLand(out, "2", half, 0, dx, dy);
  } else if (kind == "sot23") {
    double dx, dy;
    size2(spec, "land", dx, dy);
    const double half = spec.number("landspan", 2.2) / 2;
    // Two lands lie on the -y side, one pitch apart, and the third is centred on +y.
    addLand(out, "1", -pitch / 2, -half, dx, dy);
    addLand(out, "2", pitch / 2, -half, dx, dy);
    addLand(out, "3", 0, half, dx, dy);
  } else if (kind == "tact") {
    const double w = spec.number("width", 6.5) / 2, h = spec.number("height", 4.5) / 2;
    // Pins 1 and 2 lie on +y and pins 3 and 4 on -y, at the corners of a width × height rectangle.
    addPad(out, "1", -w, h, 0, kPadRound, drill);
    addPad(out, "2", w, h, 0, kPadRound, drill);
    addPad(out, "3", -w, -h, 0, kPadRound, drill);
    addPad(out, "4", w, -h, 0, kPadRound, drill);
  } else {
    error = "package " + spec.name + ": unknown kind " + kind;
    return false;
  }
  return true;
}
