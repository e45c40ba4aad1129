#include "testing/KicadDemos.h"

#include <dirent.h>

#include <algorithm>

namespace testing_support {

namespace {

void findBoards(const std::string& folder, std::vector<std::string>& boards) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    if (name.size() > 10 && name.compare(name.size() - 10, 10, ".kicad_pcb") == 0)
      boards.push_back(path);
    else if (entry->d_type == DT_DIR)
      findBoards(path, boards);
  }
  closedir(dir);
}

}  // namespace

std::vector<std::string> kicadDemoBoards(const std::string& folder) {
  std::vector<std::string> boards;
  findBoards(folder, boards);
  std::sort(boards.begin(), boards.end());
  return boards;
}

}  // namespace testing_support
