#include "testing/ScratchDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace testing_support {

namespace {

// Removes path and everything below it. Symbolic links are removed as links,
// never followed, so nothing outside the tree is touched. Folders a test made
// read-only (or unreadable) are opened up first so their entries can go.
void removeTree(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (error) return;
  if (status.type() == fs::file_type::directory) {  // a link reports its own type
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
    // Entries are listed first: removing while reading a folder leaves
    // which entries the listing still returns unspecified.
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
      entries.push_back(it->path());
    for (const fs::path& entry : entries) removeTree(entry);
  }
  fs::remove(path, error);
}

}  // namespace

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
  if (!path_.empty()) removeTree(path_);
}

}  // namespace testing_support
