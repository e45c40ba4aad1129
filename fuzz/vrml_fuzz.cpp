// Fuzz target: a VRML model file read into meshes. The vertex limit is kept
// small so that a short input that multiplies shapes cannot run for minutes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vrml/VrmlModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vrml::readModel(std::string_view(reinterpret_cast<const char*>(data), size), 200000);
  return 0;
}
