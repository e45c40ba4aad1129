#include "kicad/KicadModelSearch.h"

#include <glob.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "kicad/KicadSettings.h"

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

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Where the extension of path begins (its dot), or npos.
size_t extensionAt(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? std::string::npos : dot;
}

// The same name in the other format: VRML for STEP and STEP for VRML.
std::vector<std::string> otherFormats(const std::string& path) {
  const size_t dot = extensionAt(path);
  if (dot == std::string::npos) return {};
  const std::string extension = lower(path.substr(dot + 1));
  const std::string stem = path.substr(0, dot);
  static const char* const Vrml[] = {".wrl", ".wrz", ".WRL", ".WRZ"};
  static const char* const Step[] = {".step", ".stp", ".STEP", ".STP"};
  const char* const* others = nullptr;
  if (extension == "wrl" || extension == "wrz") others = Step;
  else if (extension == "step" || extension == "stp") others = Vrml;
  std::vector<std::string> out;
  if (others)
    for (int i = 0; i < 4; ++i)
      if (stem + others[i] != path) out.push_back(stem + others[i]);
  return out;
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

class Places {
 public:
  explicit Places(const ModelSearch& search) : Search(search) {}

  // The value of a path variable: the environment's, else the settings'.
  std::vector<std::string> variable(const std::string& name) const {
    std::vector<std::string> values;
    if (!Search.System) return values;
    const char* value = Search.Environment ? Search.Environment(name.c_str()) : std::getenv(name.c_str());
    if (value && *value) values.push_back(value);
    const auto setting = Search.Settings.find(name);
    if (setting != Search.Settings.end() && !setting->second.empty()) values.push_back(setting->second);
    return values;
  }

  // The full paths an entry (own extension) may stand for, most likely first.
  std::vector<std::string> of(const std::string& path) const {
    std::vector<std::string> out;
    if (path[0] == '$' && path.size() > 3 && (path[1] == '{' || path[1] == '(')) {
      const char close = path[1] == '{' ? '}' : ')';
      const size_t end = path.find(close);
      if (end == std::string::npos) return out;
      const std::string name = path.substr(2, end - 2);
      const std::string rest = path.substr(end + 1);
      for (const std::string& folder : Search.First) addUnique(out, join(folder, rest));
      if (name == "KIPRJMOD") {
        // KiCad sets the project's folder itself; no one else may.
        addUnique(out, join(Search.BoardFolder, rest));
      } else if (isModelFolderVariable(name)) {
        for (const std::string& value : variable(name)) addUnique(out, join(value, rest));
        for (const char* other : ModelFolderVariables)
          for (const std::string& value : variable(other)) addUnique(out, join(value, rest));
        if (Search.System)
          for (const std::string& library : Search.Libraries) addUnique(out, join(library, rest));
      } else {
        for (const std::string& value : variable(name)) addUnique(out, join(value, rest));
      }
      return out;
    }
    if (path[0] == '/') {
      addUnique(out, path);
      const std::string name = path.substr(path.find_last_of('/') + 1);
      for (const std::string& folder : Search.First) addUnique(out, join(folder, name));
      return out;
    }
    for (const std::string& folder : Search.First) addUnique(out, join(folder, path));
    if (!Search.BoardFolder.empty()) addUnique(out, join(Search.BoardFolder, path));
    if (Search.System)
      for (const std::string& library : Search.Libraries) addUnique(out, join(library, path));
    return out;
  }

 private:
  const ModelSearch& Search;
};

bool isRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::vector<std::string> installedModelLibraries() {
  std::vector<std::string> out;
  // Distributions' packages first, then versioned installs (newest name first).
  for (const char* folder : {"/usr/share/kicad/3dmodels", "/usr/local/share/kicad/3dmodels"})
    if (isFolder(folder)) out.push_back(folder);
  for (const char* pattern : {"/usr/share/kicad-*/3dmodels", "/usr/share/kicad/*/3dmodels",
                              "/usr/local/share/kicad-*/3dmodels", "/opt/kicad*/share/kicad/3dmodels"}) {
    glob_t found;
    if (glob(pattern, GLOB_ONLYDIR, nullptr, &found) == 0) {
      std::vector<std::string> matches(found.gl_pathv, found.gl_pathv + found.gl_pathc);
      std::sort(matches.rbegin(), matches.rend());
      for (const std::string& match : matches) addUnique(out, match);
    }
    globfree(&found);
  }
  return out;
}

ModelSearch modelSearchFor(const std::string& boardFile, const ModelFolders& folders) {
  ModelSearch search;
  const size_t slash = boardFile.rfind('/');
  search.BoardFolder = slash == std::string::npos ? "." : slash == 0 ? "/" : boardFile.substr(0, slash);
  search.First = folders.First;
  search.System = folders.System;
  if (folders.System) {
    search.Settings = userPathVariables([](const char* name) { return std::getenv(name); });
    search.Libraries = installedModelLibraries();
  }
  return search;
}

std::vector<std::string> modelFileCandidates(const std::string& entry, const ModelSearch& search) {
  std::vector<std::string> out;
  if (entry.empty()) return out;
  // Boards written on Windows may separate folders with backslashes.
  std::string path = entry;
  std::replace(path.begin(), path.end(), '\\', '/');
  const Places places(search);
  const std::vector<std::string> own = places.of(path);
  out = own;
  for (const std::string& other : otherFormats(path))
    for (const std::string& candidate : places.of(other)) addUnique(out, candidate);
  return out;
}

std::vector<std::string> existingModelFiles(const std::string& entry, const ModelSearch& search) {
  std::vector<std::string> out;
  for (const std::string& candidate : modelFileCandidates(entry, search))
    if (search.FileExists ? search.FileExists(candidate) : isRegularFile(candidate)) out.push_back(candidate);
  return out;
}

}  // namespace kicad
