#pragma once
// Where the file of a footprint's model entry is looked for, in KiCad's
// order: folders the user names first, ${KIPRJMOD} and relative paths from
// the board's folder, path variables from the environment and then from the
// user's KiCad settings, then the installed model libraries. The entry's own
// extension is tried everywhere before the other format of the same name
// (".wrl"/".wrz" <-> ".step"/".stp").

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kicad {

// The model cache folder every new ModelSearch starts with: none (empty)
// until the program sets the user's, so that nothing else ever writes there.
void setDefaultModelCacheFolder(const std::string& folder);
std::string defaultModelCacheFolder();

// What the user chose about the folders models come from.
struct ModelFolders {
  std::vector<std::string> First;  // looked in before any other folder, in order
  // False: no environment variables, no KiCad settings and no installed
  // libraries; only the board's folder, First and embedded files.
  bool System = true;
};

struct ModelSearch {
  std::string BoardFolder;  // stands for ${KIPRJMOD} and relative paths
  std::vector<std::string> First;
  bool System = true;
  // Path variables of the user's KiCad settings, used after the environment's.
  std::map<std::string, std::string> Settings;
  // Installed model libraries, tried after every variable.
  std::vector<std::string> Libraries;
  // The environment, getenv by default; returns null for unset names.
  std::function<const char*(const char*)> Environment;
  std::function<bool(const std::string&)> FileExists;  // a regular file; stat by default
  std::string CacheFolder = defaultModelCacheFolder();  // triangulated models kept here; empty: none
};

// The search for the models of the board in boardFile: its folder, the
// chosen folders and, unless folders.System is false, the KiCad settings and
// the installed libraries of this machine.
ModelSearch modelSearchFor(const std::string& boardFile, const ModelFolders& folders);

// The installed model libraries of this machine, newest first (those that exist).
std::vector<std::string> installedModelLibraries();

// Every file name a model entry may stand for, most likely first: all places
// with the entry's own extension, then all with the other format's.
std::vector<std::string> modelFileCandidates(const std::string& entry, const ModelSearch& search);

// The candidates that exist, in the same order.
std::vector<std::string> existingModelFiles(const std::string& entry, const ModelSearch& search);

}  // namespace kicad
