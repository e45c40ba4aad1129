#pragma once
// Models of through-hole packages. Each fills model with one mesh (id 1)
// placed by one object, plus its labels; the frame is the package's footprint
// frame with z = 0 on the board surface.
#include "PackageList.h"
#include "XglModel.h"

void buildAxialModel(const PackageSpec& spec, XglModel& model);
void buildDiscCapacitorModel(const PackageSpec& spec, XglModel& model);
void buildRadialCapacitorModel(const PackageSpec& spec, XglModel& model);
void buildLedModel(const PackageSpec& spec, XglModel& model);
void buildDilModel(const PackageSpec& spec, XglModel& model);
void buildTo92Model(const PackageSpec& spec, XglModel& model);
void buildTo220Model(const PackageSpec& spec, XglModel& model);
void buildCrystalModel(const PackageSpec& spec, XglModel& model);
void buildHeaderModel(const PackageSpec& spec, XglModel& model);
