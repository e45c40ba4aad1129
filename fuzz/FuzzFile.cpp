#include "FuzzFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fuzz_support {

namespace {

std::string folder;

void removeFolder() {
  std::error_code error;  // nothing more to do when it fails at exit
  if (!folder.empty()) std::filesystem::remove_all(folder, error);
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
