#pragma once
// An XDE document's shapes triangulated into a model: every leaf of the
// assembly tree at its placement, one mesh a colour.

#include <Standard_Handle.hxx>

#include <string>

#include "step/StepModel.h"

class TDocStd_Document;

namespace step {

// False with `why` when the document holds no surface or the triangles
// would pass settings.MaxVertices.
bool meshDocument(const Handle(TDocStd_Document)& document, const Triangulation& settings, vrml::Model& out,
                  std::string& why);

}  // namespace step
