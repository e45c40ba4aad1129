#pragma once
// Test support for the bundled assets: where they are, their file list, and
// a fixture that reads them the way the viewer does.

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "models/AssetFolders.h"
#include "testing/Image.h"

namespace asset_test {

inline std::string sourceDir() { return testing_support::sourcePath("."); }

inline std::string assetDir() { return sourceDir() + "/assets"; }

inline bool readFile(const std::string& path, std::string& out) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  out = text.str();
  return true;
}

// Names of the files in dir, sorted.
inline std::vector<std::string> filesIn(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* entry = readdir(d)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The model names (file names without ".xgl") of the asset folder.
inline std::vector<std::string> modelNames() {
  std::vector<std::string> names;
  for (const std::string& file : filesIn(assetDir())) {
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".xgl") == 0)
      names.push_back(file.substr(0, file.size() - 4));
  }
  return names;
}

// Occurrences of needle in text.
inline size_t countOf(const std::string& text, const std::string& needle) {
  size_t n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// Reads the assets as plain data, the way the viewer reads a board: by the
// board's path, its models from the asset folders, with no GL context and
// without changing the working folder.
class AssetTest : public ::testing::Test {
 protected:
  // The asset folder as the board's folder, after the working folder.
  static AssetFolders folders() { return AssetFolders::forBoard(assetDir() + "/intro.xml", ""); }
};

}  // namespace asset_test
