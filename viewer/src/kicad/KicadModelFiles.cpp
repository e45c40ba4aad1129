#include "kicad/KicadModelFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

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

const ModelFiles::Entry& ModelFiles::get(const std::string& file) {
  auto found = Cache.find(file);
  if (found != Cache.end()) return found->second;
  Entry& entry = Cache[file];
  std::string bytes;
  FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) {
    entry.Error = "cannot open " + file;
    return entry;
  }
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, n);
  std::fclose(in);
  readModel(file, bytes, entry);
  return entry;
}

void readModel(const std::string& file, const std::string& bytes, ModelFiles::Entry& entry) {
  bool ok;
  vrml::Model model;
  std::string why;
  const step::Format format = step::formatOfName(file);
  if (format == step::Format::Iges) {
    step::ReadResult result = step::readIges(file);
    ok = result.Ok, model = std::move(result.Data), why = std::move(result.Message);
  } else if (format == step::Format::Step || step::looksLikeStep(bytes)) {
    step::ReadResult result = step::readStep(bytes);
    ok = result.Ok, model = std::move(result.Data), why = std::move(result.Message);
  } else {
    vrml::ReadResult result = vrml::readModel(bytes);
    ok = result.Ok, model = std::move(result.Data), why = std::move(result.Message);
  }
  if (ok)
    entry.Model = std::make_shared<const vrml::Model>(std::move(model));
  else
    entry.Error = file + ": " + why;
}

}  // namespace kicad
