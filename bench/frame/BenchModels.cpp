#include "BenchModels.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "board/CXMLBoard.h"
#include "models/ModelLibrary.h"

namespace {

bool copyFile(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  std::ofstream out(to, std::ios::binary);
  out << in.rdbuf();
  return static_cast<bool>(out);
}

}  // namespace

std::string prepareModelDirectory(const std::string& assetsDir) {
  char pattern[] = "/tmp/tarvik-frame-bench-XXXXXX";
  if (!mkdtemp(pattern)) return "";
  const std::string dir = pattern;
  if (!copyFile(assetsDir + "/font.xgl", dir + "/font.xgl") ||
      !copyFile(assetsDir + "/unknown.xgl", dir + "/unknown.xgl")) {
    removeModelDirectory(dir);
    return "";
  }
  return dir;
}

int writePackageModels(const CXMLBoard& board, const std::string& assetsDir, const std::string& dir) {
  std::set<std::string> names;
  for (const CXMLElement* element : board.Elements) {
    if (!element->Package) continue;
    char name[256];
    modelLookupName(element->Package->Name, name);
    names.insert(name);
  }
  for (const std::string& name : names) {
    const char* source = name.compare(0, 3, "DIL") == 0 ? "/DIL16.xgl" : "/SO8.xgl";
    if (!copyFile(assetsDir + source, dir + "/" + name + ".xgl")) return -1;
  }
  return static_cast<int>(names.size());
}

void removeModelDirectory(const std::string& dir) {
  if (dir.empty()) return;
  std::error_code error;  // a folder left in /tmp is no reason to fail the run
  std::filesystem::remove_all(dir, error);
}
