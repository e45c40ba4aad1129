#include "FootprintModels.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

namespace {

constexpr double kMmPerUnit = 2.54;  // KiCad's VRML unit is a tenth of an inch

// One colour's triangles, positions in model units.
struct Part {
  double rgb[3];
  std::vector<double> points;  // x, y, z each
  std::vector<int> corners;    // three a triangle

  int point(double x, double y, double z) {
    points.insert(points.end(), {x / kMmPerUnit, y / kMmPerUnit, z / kMmPerUnit});
    return static_cast<int>(points.size() / 3 - 1);
  }
  // A box whose faces are cut into n by n squares of two triangles each.
  void box(const double lo[3], const double hi[3], int n) {
    for (int axis = 0; axis < 3; ++axis)
      for (int side = 0; side < 2; ++side) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        const int first = static_cast<int>(points.size() / 3);
        for (int i = 0; i <= n; ++i)
          for (int j = 0; j <= n; ++j) {
            double p[3];
            p[axis] = side ? hi[axis] : lo[axis];
            p[u] = lo[u] + (hi[u] - lo[u]) * i / n;
            p[v] = lo[v] + (hi[v] - lo[v]) * j / n;
            point(p[0], p[1], p[2]);
          }
        for (int i = 0; i < n; ++i)
          for (int j = 0; j < n; ++j) {
            const int a = first + i * (n + 1) + j, b = a + n + 1;
            // Counter-clockwise seen from outside.
            if (side)
              corners.insert(corners.end(), {a, b, b + 1, a, b + 1, a + 1});
            else
              corners.insert(corners.end(), {a, a + 1, b + 1, a, b + 1, b});
          }
      }
  }
};

// The body and legs of a package with that many pads, in a colour of its own.
std::vector<Part> packageParts(int pads, unsigned colourSeed) {
  pads = std::max(pads, 2);
  const double length = 1.5 + 0.65 * pads / 2.0;  // along the rows of legs, mm
  const double width = 1.2 + 0.6 * std::sqrt(static_cast<double>(pads));
  const double height = 0.8 + 0.15 * std::sqrt(static_cast<double>(pads));
  Part body{{0.1 + (colourSeed % 7) * 0.05, 0.1 + (colourSeed / 7 % 5) * 0.05, 0.12}, {}, {}};
  const double lo[3] = {-length / 2, -width / 2, 0.1}, hi[3] = {length / 2, width / 2, 0.1 + height};
  body.box(lo, hi, 10);
  Part legs{{0.8, 0.8, 0.82}, {}, {}};
  const int perRow = (pads + 1) / 2;
  for (int k = 0; k < pads; ++k) {
    const int row = k / perRow, at = k % perRow;
    const double x = -length / 2 + length * (at + 0.5) / perRow;
    const double y = row ? width / 2 : -width / 2;
    const double out = row ? 1 : -1;
    // A leg out of the body's side, then its foot on the board.
    const double legLo[3] = {x - 0.12, std::min(y, y + out * 0.5), 0.3};
    const double legHi[3] = {x + 0.12, std::max(y, y + out * 0.5), 0.45};
    legs.box(legLo, legHi, 3);
    const double footLo[3] = {x - 0.12, std::min(y + out * 0.4, y + out * 0.8), 0};
    const double footHi[3] = {x + 0.12, std::max(y + out * 0.4, y + out * 0.8), 0.3};
    legs.box(footLo, footHi, 2);
  }
  return {body, legs};
}

bool writeVrml(const std::string& path, const std::vector<Part>& parts, long& triangles) {
  std::ofstream out(path);
  out << "#VRML V2.0 utf8\n";
  for (const Part& part : parts) {
    out << "Shape {\n appearance Appearance { material Material { diffuseColor " << part.rgb[0] << ' ' << part.rgb[1]
        << ' ' << part.rgb[2] << " } }\n geometry IndexedFaceSet {\n  coord Coordinate { point [\n";
    for (size_t i = 0; i < part.points.size(); i += 3)
      out << part.points[i] << ' ' << part.points[i + 1] << ' ' << part.points[i + 2] << ",\n";
    out << "  ] }\n  coordIndex [\n";
    for (size_t i = 0; i < part.corners.size(); i += 3)
      out << part.corners[i] << ',' << part.corners[i + 1] << ',' << part.corners[i + 2] << ",-1,\n";
    out << "  ]\n }\n}\n";
    triangles += static_cast<long>(part.corners.size() / 3);
  }
  return static_cast<bool>(out);
}

// Creates every folder on the way to the file at path below root.
void makeFolders(const std::string& root, const std::string& relative) {
  for (size_t at = relative.find('/'); at != std::string::npos; at = relative.find('/', at + 1))
    if (at > 0) mkdir((root + "/" + relative.substr(0, at)).c_str(), 0755);
}

// Where a search that tries folder first finds a model entry: below the
// path variable for ${VAR}/rest, by name for an absolute path, else as written.
std::string relativePlace(std::string path) {
  if (path.size() > 3 && path[0] == '$' && (path[1] == '{' || path[1] == '(')) {
    const size_t end = path.find(path[1] == '{' ? '}' : ')');
    path = end == std::string::npos ? "" : path.substr(end + 1);
  } else if (!path.empty() && path[0] == '/') {
    path = path.substr(path.find_last_of('/'));
  }
  while (!path.empty() && path[0] == '/') path.erase(0, 1);
  return path;
}

}  // namespace

GeneratedModels writeFootprintModels(const std::string& text, const std::string& folder) {
  // Each model path with the pad count of the largest footprint naming it.
  std::map<std::string, int> padsOf;
  const auto nextFootprint = [&](size_t from) {
    return std::min(text.find("(footprint ", from), text.find("(module ", from));
  };
  for (size_t start = nextFootprint(0); start != std::string::npos;) {
    const size_t end = nextFootprint(start + 1);
    const std::string block = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int pads = 0;
    for (size_t p = block.find("(pad "); p != std::string::npos; p = block.find("(pad ", p + 1)) ++pads;
    for (size_t m = block.find("(model "); m != std::string::npos; m = block.find("(model ", m + 1)) {
      size_t from = m + 7;
      std::string path;
      if (block[from] == '"') {
        const size_t close = block.find('"', from + 1);
        path = block.substr(from + 1, close - from - 1);
      } else {
        path = block.substr(from, block.find_first_of(" \n\t)", from) - from);
      }
      int& most = padsOf[path];
      most = std::max(most, pads);
    }
    start = end;
  }
  GeneratedModels made;
  for (const auto& entry : padsOf) {
    const std::string place = relativePlace(entry.first);
    if (place.empty()) continue;
    makeFolders(folder, place);
    const unsigned seed = static_cast<unsigned>(std::hash<std::string>()(entry.first));
    if (!writeVrml(folder + "/" + place, packageParts(entry.second, seed), made.triangles)) {
      made.files = -1;
      return made;
    }
    ++made.files;
  }
  return made;
}
