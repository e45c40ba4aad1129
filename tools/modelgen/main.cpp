// modelgen PACKAGES OUTDIR
#include <cstdio>
#include <string>

#include "PackageList.h"
#include "PackageModels.h"
#include "XglModel.h"

// Exits with 2 on wrong usage and 1 at the first load, build or write failure. A failure stops the
// run, leaving any models already written in OUTDIR.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: modelgen PACKAGES OUTDIR\n");
    return 2;
  }
  PackageList list;
  if (!list.load(argv[1])) {
    std::fprintf(stderr, "modelgen: %s: %s\n", argv[1], list.error().c_str());
    return 1;
  }
  const std::string dir = argv[2];
  for (const PackageSpec& spec : list.packages()) {
    // Packages listed with model=none are skipped silently.
    if (!packageHasModel(spec)) continue;
    XglModel model;
    std::string error;
    if (!buildPackageModel(spec, model, error)) {
      std::fprintf(stderr, "modelgen: %s\n", error.c_str());
      return 1;
    }
    // modelName replaces "/" in the name so it cannot add a directory level.
    const std::string path = dir + "/" + spec.modelName() + ".xgl";
    if (!model.save(path)) {
      std::fprintf(stderr, "modelgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  // The unknown model is written only after every package model succeeded.
  XglModel unknown;
  buildUnknownModel(unknown);
  if (!unknown.save(dir + "/unknown.xgl")) {
    std::fprintf(stderr, "modelgen: cannot write %s/unknown.xgl\n", dir.c_str());
    return 1;
  }
  return 0;
}
