#include "FuzzFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fuzz_support {

namespace {

std::string folder;

void removeFolder() {
  if (!folder.empty()) std::system(("rm -rf '" + folder + "'").c_str());
}

}  // namespace

const std::string& scratchFolder() {
  if (folder.empty()) {
    char pattern[] = "/tmp/tarvik-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    folder = pattern;
    std::atexit(removeFolder);
  }
  return folder;
}

std::string writeInput(const char* fileName, const uint8_t* data, size_t size) {
  const std::string path = scratchFolder() + "/" + fileName;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  return path;
}

}  // namespace fuzz_support
