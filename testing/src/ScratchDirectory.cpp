#include "testing/ScratchDirectory.h"

#include <cstdio>
#include <cstdlib>

namespace testing_support {

bool writeFile(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

ScratchDirectory::ScratchDirectory(const char* prefix) {
  std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
  if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
}

}  // namespace testing_support
