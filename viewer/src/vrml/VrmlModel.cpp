#include "vrml/VrmlModel.h"

#include <algorithm>
#include <new>

#include "vrml/Gzip.h"
#include "vrml/MeshWriter.h"
#include "vrml/ParseError.h"
#include "vrml/Vrml1Reader.h"
#include "vrml/Vrml2Reader.h"
#include "vrml/Warnings.h"

namespace vrml {

size_t Model::triangleCount() const {
  size_t count = 0;
  for (const Mesh& mesh : Meshes) count += mesh.triangleCount();
  return count;
}

namespace {

void findBounds(Model& model) {
  bool any = false;
  for (const Mesh& mesh : model.Meshes)
    for (size_t i = 0; i + 2 < mesh.Positions.size(); i += 3) {
      for (size_t a = 0; a < 3; ++a) {
        const float v = mesh.Positions[i + a];
        model.Min[a] = any ? std::min(model.Min[a], v) : v;
        model.Max[a] = any ? std::max(model.Max[a], v) : v;
      }
      any = true;
    }
}

}  // namespace

Result<Model> readModel(std::string_view bytes, const Limits& limits, std::vector<std::string>* warned) {
  try {
    std::string inflated;
    if (isGzip(bytes)) {
      inflated = inflateGzip(bytes, limits.InflatedBytes);
      bytes = inflated;
    }
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);  // a UTF-8 byte order mark
    Budget budget(limits);
    Warnings warnings;
    Model model;
    if (bytes.substr(0, 10) == "#VRML V2.0")
      readVrml2(bytes, budget, model, warnings);
    else if (bytes.substr(0, 10) == "#VRML V1.0")
      readVrml1(bytes, budget, model, warnings);
    else throw ParseError(1, "not a VRML 2.0 or 1.0 file");
    findBounds(model);
    if (warned) *warned = warnings.take();
    return model;
  } catch (const ParseError& error) {
    return Status::failure((error.Line ? "line " + std::to_string(error.Line) + ": " : std::string()) + error.what());
  } catch (const std::bad_alloc&) {
    return Status::failure("out of memory");
  }
}

}  // namespace vrml
