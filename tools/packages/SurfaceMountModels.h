#pragma once
// Models of surface-mount packages, in the same frame as ThroughHoleModels.h.
#include "PackageList.h"
#include "XglModel.h"

void buildSoModel(const PackageSpec& spec, XglModel& model);
void buildChipModel(const PackageSpec& spec, XglModel& model);
void buildSot23Model(const PackageSpec& spec, XglModel& model);
