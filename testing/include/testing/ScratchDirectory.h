#pragma once
// A fresh scratch directory for one test, removed afterwards. The working
// directory stays as it is: tests name files by their full path.

#include <string>

namespace testing_support {

// Writes text to path; false on failure.
bool writeFile(const std::string& path, const std::string& text);

class ScratchDirectory {
 public:
  explicit ScratchDirectory(const char* prefix = "tarvik-test");
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace testing_support
