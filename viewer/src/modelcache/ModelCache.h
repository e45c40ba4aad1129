#pragma once
// Triangulated models kept between runs, one file each in a cache folder,
// named after a key made of the model file's content hash and how it was
// read. A missing, damaged or foreign entry reads as absent; an entry is
// written to a temporary file and renamed into place, so a reader never sees
// half of one; a folder that cannot be written only means nothing is kept.

#include <functional>
#include <string>
#include <string_view>

#include "result/Result.h"
#include "vrml/VrmlModel.h"

namespace modelcache {

// The user's cache folder: $XDG_CACHE_HOME/tarvik3d, else
// $HOME/.cache/tarvik3d; empty when neither variable is set. `environment`
// returns null for unset names (getenv by default).
std::string userCacheFolder(const std::function<const char*(const char*)>& environment = {});

// The key of a model file's bytes read by `reader` (its name, version and
// settings, as text).
std::string keyFor(std::string_view bytes, const std::string& reader);

class ModelCache {
 public:
  // Empty folder: nothing is looked up or kept.
  explicit ModelCache(std::string folder = std::string()) : Folder(std::move(folder)) {}

  bool enabled() const { return !Folder.empty(); }
  const std::string& folder() const { return Folder; }

  // The model kept under key, or why there is none that can be trusted
  // (not an error: the model is then read afresh).
  Result<vrml::Model> load(const std::string& key) const;
  // Keeps the model under key; false when it could not be written (not an error).
  bool store(const std::string& key, const vrml::Model& model) const;

  // The file an entry of key lives in.
  std::string fileFor(const std::string& key) const;

 private:
  std::string Folder;
};

}  // namespace modelcache
