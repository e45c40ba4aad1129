#pragma once
// STEP and IGES files made with OpenCASCADE for the tests and benchmarks:
// boxes and cylinders with colours, alone or placed as an assembly.

#include <string>
#include <vector>

namespace step_fixtures {

struct Rgb {
  double R = 0, G = 0, B = 0;
};

struct Part {
  enum Kind { Box, Cylinder } Shape = Box;
  double Size[3] = {1, 1, 1};  // box: x, y, z from the origin; cylinder: radius, height (along z)
  bool Coloured = false;
  Rgb Colour;                  // the solid's colour when Coloured
  bool TopColoured = false;
  Rgb TopColour;               // the colour of the face at the top (largest z) when TopColoured
};

// A part placed in an assembly: turned about z, then moved.
struct Placed {
  int Part = 0;
  double At[3] = {0, 0, 0};
  double TurnZ = 0;  // degrees
};

// Writes the parts into one file: without placements each part stands once
// at the origin as a free shape; with placements the file holds one assembly
// of those components. False with why when OpenCASCADE cannot write it.
bool writeStep(const std::string& path, const std::vector<Part>& parts, const std::vector<Placed>& placed,
               std::string& why);
bool writeIges(const std::string& path, const std::vector<Part>& parts, const std::vector<Placed>& placed,
               std::string& why);

}  // namespace step_fixtures
