#include "testing/ManyModelsBoard.h"

#include "testing/ScratchDirectory.h"

namespace testing_support {

namespace {

// A VRML model of `triangles` triangles in a strip.
std::string stripModel(int triangles) {
  std::string points, indices;
  for (int i = 0; i < triangles + 2; ++i) points += std::to_string(i) + " " + std::to_string(i % 2) + " 0, ";
  for (int i = 0; i < triangles; ++i)
    indices += std::to_string(i) + " " + std::to_string(i + 1) + " " + std::to_string(i + 2) + " -1 ";
  return "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [" + points +
         "] } coordIndex [" + indices + "] } }\n";
}

}  // namespace

std::string writeManyModelsBoard(const std::string& folder, int parts, int triangles, int rowMm) {
  if (rowMm <= 0) return "";
  std::string text = "(kicad_pcb (version 20241229)\n(gr_rect (start -5 -5) (end " + std::to_string(rowMm) +
                     " 5) (layer \"Edge.Cuts\") (width 0.1))\n";
  const std::string model = stripModel(triangles);
  for (int i = 0; i < parts; ++i) {
    const std::string name = "m" + std::to_string(i) + ".wrl";
    if (!writeFile(folder + "/" + name, model)) return "";
    text += "(footprint \"L:P" + std::to_string(i) + "\" (at " + std::to_string(i % rowMm) +
            " 0) (fp_rect (start -0.4 -0.4) (end 0.4 0.4) (layer \"F.Fab\") (width 0.1)) (model \"${KIPRJMOD}/" +
            name + "\"))\n";
  }
  const std::string file = folder + "/board.kicad_pcb";
  return writeFile(file, text + ")\n") ? file : "";
}

}  // namespace testing_support
