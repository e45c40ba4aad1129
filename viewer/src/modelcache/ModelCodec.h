#pragma once
// The compact binary form of a triangulated model in the cache: a header
// with the key it was stored under, the meshes as raw floats, and a checksum
// of everything before it. Decoding trusts nothing: every count is checked
// against the bytes that are there.

#include <string>
#include <string_view>

#include "result/Result.h"
#include "vrml/VrmlModel.h"

namespace modelcache {

std::string encodeModel(const std::string& key, const vrml::Model& model);

// The model, or why not: the bytes are damaged, of another format version
// or machine, or were stored under another key.
Result<vrml::Model> decodeModel(std::string_view bytes, const std::string& key);

}  // namespace modelcache
