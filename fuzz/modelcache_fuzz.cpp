// Fuzz target: a model cache entry decoded. The input is the entry without
// its checksum; the target appends the matching one, so that mutations reach
// the decoding of the header and meshes instead of stopping at the checksum.

#include <xxhash.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "modelcache/ModelCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const uint64_t checksum = XXH3_64bits(bytes.data(), bytes.size());
  bytes.append(reinterpret_cast<const char*>(&checksum), sizeof checksum);
  modelcache::decodeModel(bytes, "fuzz");
  return 0;
}
