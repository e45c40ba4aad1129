/*
 * Picks a package's model builder from a table keyed by kind and runs it on the given model. It
 * also supplies the model used for packages without one.
 */
#include "PackageModels.h"

#include "ModelParts.h"
#include "Solids.h"
#include "SurfaceMountModels.h"
#include "ThroughHoleModels.h"

// A missing model key yields "", so only an explicit model=none means no model.
bool packageHasModel(const PackageSpec& spec) { return spec.text("model", "") != "none"; }

bool buildPackageModel(const PackageSpec& spec, XglModel& model, std::string& error) {
  using Builder = void (*)(const PackageSpec&, XglModel&);
  static const struct {
    const char* kind;
    Builder build;
  } kBuilders[] = {
      {"axial", buildAxialModel},       {"disc", buildDiscCapacitorModel},
      {"radialcap", buildRadialCapacitorModel}, {"led", buildLedModel},
      {"dil", buildDilModel},           {"to92", buildTo92Model},
      {"to220", buildTo220Model},       {"crystal", buildCrystalModel},
      {"header", buildHeaderModel},     {"so", buildSoModel},
      {"chip", buildChipModel},         {"sot23", buildSot23Model},
  };
  // The kinds are compared in table order, and the first match builds the model.
  for (const auto& b : kBuilders) {
    if (spec.kind == b.kind) {
      b.build(spec, model);
      return true;
    }
  }
  error = "package " + spec.name + ": no model for kind " + spec.kind;
  return false;
}

void buildUnknownModel(XglModel& model) {
  Mesh& mesh = model.addMesh(1);
  mesh.addMaterial({0.62, 0.62, 0.6});
  addBox(mesh, {-2, -2, 0}, {2, 2, 3});
  model.addObject(1);
  // The one-character label fits a width of 3 at 0.8 per character, so the size is min(3, 3/0.8) =
  // 3.
  model.addLabel(topLabel("?", 0, 0, 3, 3, 1, 3, colours::kLabelDark));
}
