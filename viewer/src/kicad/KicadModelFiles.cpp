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

bool isModelFolderVariable(const std::string& name) {
  if (name == "KISYS3DMOD") return true;
  // KICAD6_3DMODEL_DIR, KICAD10_3DMODEL_DIR, ...
  if (name.size() < 18 || name.compare(0, 5, "KICAD") != 0) return false;
  const std::string suffix = "_3DMODEL_DIR";
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  const std::string number = name.substr(5, name.size() - 5 - suffix.size());
  return !number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

const char* const ModelFolderVariables[] = {"KICAD10_3DMODEL_DIR", "KICAD9_3DMODEL_DIR", "KICAD8_3DMODEL_DIR",
                                            "KICAD7_3DMODEL_DIR",  "KICAD6_3DMODEL_DIR", "KISYS3DMOD"};

std::string env(const ModelSearch& search, const char* name) {
  const char* value = search.Environment ? search.Environment(name) : std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string withWrl(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  std::string extension = path.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == "step" || extension == "stp" ? path.substr(0, dot) + ".wrl" : path;
}

std::string join(const std::string& folder, const std::string& rest) {
  if (folder.empty()) return rest;
  if (rest.empty()) return folder;
  const bool slashEnd = folder.back() == '/', slashStart = rest.front() == '/';
  if (slashEnd && slashStart) return folder + rest.substr(1);
  return slashEnd || slashStart ? folder + rest : folder + "/" + rest;
}

void addUnique(std::vector<std::string>& list, const std::string& item) {
  if (!item.empty() && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

std::vector<std::string> modelFileCandidates(const std::string& entry, const ModelSearch& search) {
  std::vector<std::string> out;
  const std::string path = withWrl(entry);
  if (path.empty()) return out;
  if (path[0] == '$' && path.size() > 3 && (path[1] == '{' || path[1] == '(')) {
    const char close = path[1] == '{' ? '}' : ')';
    const size_t end = path.find(close);
    if (end == std::string::npos) return out;
    const std::string name = path.substr(2, end - 2);
    const std::string rest = path.substr(end + 1);
    if (isModelFolderVariable(name)) {
      addUnique(out, env(search, name.c_str()).empty() ? std::string() : join(env(search, name.c_str()), rest));
      for (const char* other : ModelFolderVariables) {
        const std::string value = env(search, other);
        if (!value.empty()) addUnique(out, join(value, rest));
      }
      addUnique(out, join(search.DefaultFolder, rest));
    } else if (name == "KIPRJMOD") {
      const std::string value = env(search, "KIPRJMOD");
      addUnique(out, join(value.empty() ? search.BoardFolder : value, rest));
    } else {
      const std::string value = env(search, name.c_str());
      if (!value.empty()) addUnique(out, join(value, rest));
    }
    return out;
  }
  if (path[0] == '/') {
    addUnique(out, path);
    return out;
  }
  if (!search.BoardFolder.empty()) addUnique(out, join(search.BoardFolder, path));
  addUnique(out, join(search.DefaultFolder, path));
  return out;
}

std::string findModelFile(const std::string& entry, const ModelSearch& search) {
  for (const std::string& candidate : modelFileCandidates(entry, search)) {
    bool exists;
    if (search.FileExists) {
      exists = search.FileExists(candidate);
    } else {
      struct stat info;
      exists = stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    }
    if (exists) return candidate;
  }
  return std::string();
}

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

template <typename Result>
Outcome outcomeOf(Result&& result) {
  return Outcome{result.Ok, std::move(result.Data), std::move(result.Message), false};
}

// A STEP or IGES model from the cache, else read and kept there.
template <typename Read>
Outcome throughCache(const char* reader, const std::string& bytes, const modelcache::ModelCache* cache, Read read) {
  const step::Triangulation settings;
  std::string key;
  if (cache && cache->enabled()) {
    key = modelcache::keyFor(bytes, std::string(reader) + " " + std::to_string(step::ReaderVersion) + " " +
                                        settings.describe());
    Outcome stored;
    if (cache->load(key, stored.Model)) {
      stored.Ok = stored.FromCache = true;
      return stored;
    }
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

size_t ModelFiles::cacheHits() const {
  return std::count_if(Cache.begin(), Cache.end(), [](const auto& file) { return file.second.FromCache; });
}

void ModelFiles::readAll(const std::vector<std::string>& files) {
  std::vector<std::string> wanted;
  for (const std::string& file : files)
    if (!file.empty() && !Cache.count(file)) wanted.push_back(file);
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  std::vector<Entry> entries(wanted.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < wanted.size();) {
      try {
        readFile(wanted[i], entries[i], Stored);
      } catch (const std::exception& failure) {  // out of memory, most likely
        entries[i] = Entry();
        entries[i].Error = wanted[i] + ": " + failure.what();
      }
    }
  };
  const size_t threads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), wanted.size());
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  for (size_t i = 0; i < wanted.size(); ++i) Cache[wanted[i]] = std::move(entries[i]);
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
