#include "kicad/KicadModelFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

#include "step/StepModel.h"

namespace kicad {



namespace {

std::mutex defaultCacheLock;
std::string& defaultCache() {
  static std::string folder;
  return folder;
}

// Reads the file's bytes and the model they hold into entry.
void readFile(const std::string& file, ModelFiles::Entry& entry, const modelcache::ModelCache& cache) {
  std::string bytes;
  FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) {
    entry.Error = "cannot open " + file;
    return;
  }
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, n);
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) {
    entry.Error = "cannot read " + file;
    return;
  }
  readModel(file, bytes, entry, &cache);
}

// What a reader gives, in one form.
struct Outcome {
  bool Ok = false;
  vrml::Model Model;
  std::string Why;
  bool FromCache = false;
};

Outcome outcomeOf(Result<vrml::Model>&& result) {
  if (!result) return Outcome{false, vrml::Model(), result.message(), false};
  return Outcome{true, std::move(result).value(), std::string(), false};
}

// A STEP or IGES model from the cache, else read and kept there.
template <typename Read>
Outcome throughCache(const char* reader, const std::string& bytes, const modelcache::ModelCache* cache, Read read) {
  const step::Triangulation settings;
  std::string key;
  if (cache && cache->enabled()) {
    key = modelcache::keyFor(bytes, std::string(reader) + " " + std::to_string(step::ReaderVersion) + " " +
                                        settings.describe());
    if (Result<vrml::Model> stored = cache->load(key)) return Outcome{true, std::move(stored).value(), "", true};
  }
  Outcome fresh = outcomeOf(read(settings));
  if (fresh.Ok && !key.empty()) cache->store(key, fresh.Model);
  return fresh;
}

}  // namespace

void setDefaultModelCacheFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(defaultCacheLock);
  defaultCache() = folder;
}

std::string defaultModelCacheFolder() {
  std::lock_guard<std::mutex> lock(defaultCacheLock);
  return defaultCache();
}

const ModelFiles::Entry& ModelFiles::get(const std::string& file) {
  auto found = Cache.find(file);
  if (found != Cache.end()) return found->second;
  Entry& entry = Cache[file];
  readFile(file, entry, Stored);
  return entry;
}

const ModelFiles::Entry& ModelFiles::fromBytes(const std::string& key, const std::string& name,
                                               std::string_view bytes) {
  auto found = Cache.find(key);
  if (found != Cache.end()) return found->second;
  Entry& entry = Cache[key];
  readModel(name, std::string(bytes), entry, &Stored);
  return entry;
}

const ModelFiles::Entry& ModelFiles::failed(const std::string& key, const std::string& error, bool refused) {
  Entry& entry = Cache[key];
  entry.Model.reset();
  entry.Error = error;
  entry.Refused = refused;
  return entry;
}

const ModelFiles::Entry* ModelFiles::cached(const std::string& key) const {
  auto found = Cache.find(key);
  return found == Cache.end() ? nullptr : &found->second;
}

size_t ModelFiles::cacheHits() const {
  return std::count_if(Cache.begin(), Cache.end(), [](const auto& file) { return file.second.FromCache; });
}

void ModelFiles::readAll(const std::vector<std::string>& files, const ReadWatch& watch) {
  std::vector<std::string> wanted;
  for (const std::string& file : files)
    if (!file.empty() && !Cache.count(file)) wanted.push_back(file);
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  std::vector<Entry> entries(wanted.size());
  std::vector<char> finished(wanted.size(), 0);
  std::atomic<size_t> next{0};
  std::mutex progressLock;
  size_t done = 0;
  if (watch.Progress && !wanted.empty()) watch.Progress(0, wanted.size());
  auto work = [&] {
    for (size_t i; !watch.cancelled() && (i = next.fetch_add(1)) < wanted.size();) {
      try {
        readFile(wanted[i], entries[i], Stored);
      } catch (const std::exception& failure) {  // out of memory, most likely
        entries[i] = Entry();
        entries[i].Error = wanted[i] + ": " + failure.what();
      }
      finished[i] = 1;
      if (watch.Progress) {
        std::lock_guard<std::mutex> lock(progressLock);
        watch.Progress(++done, wanted.size());
      }
    }
  };
  const size_t threads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), wanted.size());
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  for (size_t i = 0; i < wanted.size(); ++i)
    if (finished[i]) Cache[wanted[i]] = std::move(entries[i]);
}

void readModel(const std::string& file, const std::string& bytes, ModelFiles::Entry& entry,
               const modelcache::ModelCache* cache) {
  Outcome outcome;
  const step::Format format = step::formatOfName(file);
  if (format == step::Format::Iges) {
    outcome = throughCache("iges", bytes, cache, [&](const step::Triangulation& settings) {
      return step::readIges(file, settings);
    });
  } else if (format == step::Format::Step || step::looksLikeStep(bytes)) {
    outcome = throughCache("step", bytes, cache, [&](const step::Triangulation& settings) {
      return step::readStep(bytes, settings);
    });
  } else {
    outcome = outcomeOf(vrml::readModel(bytes));
  }
  entry.FromCache = outcome.FromCache;
  if (outcome.Ok)
    entry.Model = std::make_shared<const vrml::Model>(std::move(outcome.Model));
  else
    entry.Error = file + ": " + outcome.Why;
}

}  // namespace kicad
