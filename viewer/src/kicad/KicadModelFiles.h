#pragma once
// Finding and reading the 3D model files a footprint's model entries name:
// path variables expanded, STEP entries read from the VRML file beside them,
// every file read once (as VRML, STEP or IGES) and shared by all parts that use it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modelcache/ModelCache.h"
#include "vrml/VrmlModel.h"

namespace kicad {

// The model cache folder every new ModelSearch starts with: none (empty)
// until the program sets the user's, so that nothing else ever writes there.
void setDefaultModelCacheFolder(const std::string& folder);
std::string defaultModelCacheFolder();

struct ModelSearch {
  std::string BoardFolder;  // stands for ${KIPRJMOD} and relative paths
  std::string DefaultFolder = "/usr/share/kicad/3dmodels";
  // The environment, getenv by default; returns null for unset names.
  std::function<const char*(const char*)> Environment;
  std::function<bool(const std::string&)> FileExists;  // a readable file; stat by default
  std::string CacheFolder = defaultModelCacheFolder();  // triangulated models kept here; empty: none
};

// Every file name a model entry may stand for, most likely first:
// ${KICADn_3DMODEL_DIR} and ${KISYS3DMOD} from the environment (the same
// variable first, then the others) else the default folder; ${KIPRJMOD} from
// the environment else the board's folder; "$(NAME)" alike; relative paths
// against the board's folder then the default folder; ".step"/".stp" (any
// case) as the ".wrl" of the same name.
std::vector<std::string> modelFileCandidates(const std::string& entry, const ModelSearch& search);

// The first candidate that exists, or empty.
std::string findModelFile(const std::string& entry, const ModelSearch& search);

class ModelFiles {
 public:
  struct Entry {
    std::shared_ptr<const vrml::Model> Model;  // null when the file could not be read
    std::string Error;
    bool FromCache = false;  // taken from the model cache instead of read
  };

  // STEP and IGES models are kept in and taken from the cache in
  // cacheFolder (none when empty).
  explicit ModelFiles(std::string cacheFolder = std::string()) : Stored(std::move(cacheFolder)) {}

  // The model in `file`, read on the first request only.
  const Entry& get(const std::string& file);
  // Reads every named file not read yet, side by side on all cores; get()
  // then finds them read. Empty names are skipped. What each file gives does
  // not depend on the order in which they finish.
  void readAll(const std::vector<std::string>& files);
  size_t filesRead() const { return Cache.size(); }
  size_t cacheHits() const;

 private:
  std::map<std::string, Entry> Cache;
  modelcache::ModelCache Stored;
};

// Reads a model file's bytes by what the file is: STEP (by its name or its
// "ISO-10303-21" header) and IGES (by its name) through OpenCASCADE, taken
// from and kept in the cache when one is given; anything else as VRML.
void readModel(const std::string& file, const std::string& bytes, ModelFiles::Entry& entry,
               const modelcache::ModelCache* cache = nullptr);

}  // namespace kicad
