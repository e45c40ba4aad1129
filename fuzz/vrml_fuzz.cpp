// Fuzz target: a VRML model file (either version, plain or gzip-compressed)
// read into meshes. The limits are kept small so that a short input that
// multiplies shapes or inflates far cannot run for minutes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vrml/VrmlModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vrml::Limits limits;
  limits.Vertices = 200000;
  limits.Nodes = 100000;
  limits.InflatedBytes = 4u * 1024 * 1024;
  vrml::readModel(std::string_view(reinterpret_cast<const char*>(data), size), limits);
  return 0;
}
