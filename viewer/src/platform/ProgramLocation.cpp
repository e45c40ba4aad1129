#include "platform/ProgramLocation.h"

#include <limits.h>
#include <unistd.h>

namespace {

// The text before the last "/" ("/" itself for a name in the root folder).
std::string parentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string programFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  return parentOf(std::string(path, static_cast<size_t>(length)));
}

std::string installedAssetFolder() {
  const std::string prefix = parentOf(programFolder());
  if (prefix.empty()) return "";
  return (prefix == "/" ? "" : prefix) + "/share/tarvik3d";
}
