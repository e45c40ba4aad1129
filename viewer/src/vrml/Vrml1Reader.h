#pragma once
// VRML 1.0 files: Separators of property nodes (coordinates, materials,
// normals, transforms, shape hints) and the shapes drawn with them.

#include <string_view>

#include "vrml/MeshWriter.h"
#include "vrml/Warnings.h"

namespace vrml {

// Adds the shapes of text (a whole file, header included) to model. Throws
// ParseError.
void readVrml1(std::string_view text, Budget& budget, Model& model, Warnings& warnings);

}  // namespace vrml
