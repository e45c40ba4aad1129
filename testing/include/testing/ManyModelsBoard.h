#pragma once
// A KiCad board with many parts, each with a model file of its own beside the
// board: what the tests of reading models in the background open.

#include <string>

namespace testing_support {

// Writes into folder `parts` footprints in a row `rowMm` millimetres long
// (they wrap round it), each with its own VRML model of `triangles`
// triangles in a strip, and the board that names them. Returns the board's
// path, or "" when a file could not be written.
std::string writeManyModelsBoard(const std::string& folder, int parts, int triangles, int rowMm);

}  // namespace testing_support
