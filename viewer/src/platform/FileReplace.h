#pragma once
// Writes a whole file so that a failure leaves nothing half written: the
// bytes go to a fresh file beside the target, which is then renamed over it.

#include <string>

// Writes bytes as fileName. A device or other non-regular target (such as
// /dev/null) is written directly. On failure returns false with why set to a
// readable reason; no new file is left and an existing one keeps its content.
bool replaceFileContents(const std::string& fileName, const std::string& bytes, std::string& why);

#include <vector>

// Files written as one: each is written to a fresh file beside its target as
// it is added, and commit renames them all over their targets. A failure, or
// a batch dropped before commit, removes what was staged and leaves every
// target as it was. Devices (/dev/null) are written when added.
class StagedFiles {
 public:
  StagedFiles() = default;
  ~StagedFiles();
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;

  bool add(const std::string& fileName, const std::string& bytes, std::string& why);
  // Renames every staged file over its target; false with why when one could
  // not be (the ones before it are in place, the rest removed).
  bool commit(std::string& why);

 private:
  struct Staged {
    std::string temporary, target;
  };
  std::vector<Staged> staged_;
};
