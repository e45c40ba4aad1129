#pragma once
// Reading the 3D model files a footprint's model entries name: every file
// read once (as VRML, STEP or IGES) and shared by all parts that use it.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kicad/KicadModelSearch.h"
#include "modelcache/ModelCache.h"
#include "vrml/VrmlModel.h"

namespace kicad {

// Watches a run of model reads: progress hears of every file finished, and
// a raised cancel leaves the files not yet started unread.
struct ReadWatch {
  const std::atomic<bool>* Cancel = nullptr;
  // Files finished and files to read; called one at a time, from any reading thread.
  std::function<void(size_t done, size_t total)> Progress;
  bool cancelled() const { return Cancel && Cancel->load(std::memory_order_relaxed); }
};

class ModelFiles {
 public:
  struct Entry {
    std::shared_ptr<const vrml::Model> Model;  // null when the file could not be read
    std::string Error;
    bool FromCache = false;  // taken from the model cache instead of read
    bool Refused = false;    // refused for its size or kind rather than faulty
  };

  // STEP and IGES models are kept in and taken from the cache in
  // cacheFolder (none when empty).
  explicit ModelFiles(std::string cacheFolder = std::string()) : Stored(std::move(cacheFolder)) {}

  // The model in `file`, read on the first request only.
  const Entry& get(const std::string& file);
  // Reads every named file not read yet, side by side on all cores; get()
  // then finds them read. Empty names are skipped. What each file gives does
  // not depend on the order in which they finish. Once watch is cancelled
  // no further file is started, and those left are not marked read.
  void readAll(const std::vector<std::string>& files, const ReadWatch& watch = ReadWatch());
  // The model in bytes that came from elsewhere than a file (an embedded
  // file), named `name` for its format, kept under key.
  const Entry& fromBytes(const std::string& key, const std::string& name, std::string_view bytes);
  // A model under key that could not be had: error says why.
  const Entry& failed(const std::string& key, const std::string& error, bool refused);
  // The entry kept under key, or null before its first request.
  const Entry* cached(const std::string& key) const;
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
