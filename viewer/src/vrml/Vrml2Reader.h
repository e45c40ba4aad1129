#pragma once
// VRML 2.0 (VRML97) files: the node tree parsed, then expanded into meshes.

#include <string_view>

#include "vrml/MeshWriter.h"
#include "vrml/Warnings.h"

namespace vrml {

// Adds the shapes of text (a whole file, header included) to model. Throws
// ParseError.
void readVrml2(std::string_view text, Budget& budget, Model& model, Warnings& warnings);

}  // namespace vrml
