#pragma once
// The 3D model of a package from its entry in the package list, and the
// stand-in model shown for packages without one.
#include <string>

#include "PackageList.h"
#include "XglModel.h"

// False for packages listed with model=none.
bool packageHasModel(const PackageSpec& spec);

// Builds the model of a listed package; false with a message for an unknown kind.
bool buildPackageModel(const PackageSpec& spec, XglModel& model, std::string& error);

// A plain grey box with a "?" on top.
void buildUnknownModel(XglModel& model);
