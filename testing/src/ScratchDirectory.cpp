#include "testing/ScratchDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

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
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd)) old_ = cwd;
  if (!path_.empty() && chdir(path_.c_str()) != 0) path_.clear();
}

ScratchDirectory::~ScratchDirectory() {
  if (!old_.empty() && chdir(old_.c_str()) != 0) return;
  if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
}

}  // namespace testing_support
