/*
 * Reads the line-based board description into BoardPlan, one keyword per line, skipping empty
 * lines and lines whose first word starts with ';'. Scalar fields are overwritten by each line
 * that sets them, while list fields are appended to. The first bad line stops the load with an
 * error of the form path:line: message.
 */
#include "BoardPlan.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Maps square, round and octagon to 0, 1 and 2, the viaShape codes. An unknown word leaves shape
// unchanged and returns false.
bool parseViaShape(const std::string& word, int& shape) {
  static const char* const kNames[] = {"square", "round", "octagon"};
  for (int i = 0; i < 3; ++i) {
    if (word == kNames[i]) {
      shape = i;
      return true;
    }
  }
  return false;
}

}  // namespace

bool BoardPlan::load(const std::string& path, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  std::string line;
  int lineNumber = 0;
  auto fail = [&](const std::string& message) {
    error = path + ":" + std::to_string(lineNumber) + ": " + message;
    return false;
  };
  while (std::getline(file, line)) {
    ++lineNumber;
    std::istringstream in(line);
    std::string key;
    if (!(in >> key) || key[0] == ';') continue;
    if (key == "name") {
      // Takes the rest of the line after the keyword, so a name may contain spaces.
      std::getline(in >> std::ws, name);
    } else if (key == "outline") {
      std::string corner;
      while (in >> corner) {
        Point2 p;
        // Each corner is one word X,Y: "3.5,-2" gives x 3.5 and y -2.
        if (std::sscanf(corner.c_str(), "%lf,%lf", &p.x, &p.y) != 2) return fail("bad corner " + corner);
        outline.push_back(p);
      }
      if (outline.size() < 3) return fail("outline needs three corners");
    } else if (key == "layer") {
      LayerSpec l;
      if (!(in >> l.number >> l.colour)) return fail("layer NUMBER COLOUR");
      layers.push_back(l);
    } else if (key == "grid") {
      if (!(in >> grid) || grid <= 0) return fail("grid STEP");
    } else if (key == "clearance") {
      if (!(in >> clearance)) return fail("clearance MM");
    } else if (key == "via") {
      if (!(in >> viaDrill >> viaDiameter)) return fail("via DRILL DIAMETER");
    } else if (key == "element") {
      ElementSpec e;
      if (!(in >> e.name >> e.value >> e.package >> e.x >> e.y >> e.angle))
        return fail("element NAME VALUE PACKAGE X Y ANGLE [mirror]");
      std::string flag;
      if (in >> flag) {
        if (flag != "mirror") return fail("unexpected " + flag);
        e.mirror = true;
      }
      elements.push_back(e);
    } else if (key == "net") {
      NetSpec n;
      std::string shape;
      if (!(in >> n.name >> n.width >> shape)) return fail("net NAME WIDTH VIASHAPE PIN...");
      if (!parseViaShape(shape, n.viaShape)) return fail("via shape is square, round or octagon");
      std::string pin;
      while (in >> pin) {
        // Splits at the first dot: U1.3 gives element U1 and pin 3, and U1.A.3 gives element U1
        // and pin A.3.
        const size_t dot = pin.find('.');
        if (dot == std::string::npos) return fail("pin " + pin + " is not ELEMENT.PIN");
        n.pins.push_back({pin.substr(0, dot), pin.substr(dot + 1)});
      }
      if (n.pins.size() < 2) return fail("net " + n.name + " needs two pins");
      nets.push_back(n);
    } else {
      return fail("unknown keyword " + key);
    }
  }
  // This check runs after the whole file, so its error carries no line number.
  if (outline.empty()) {
    error = path + ": no outline";
    return false;
  }
  return true;
}
