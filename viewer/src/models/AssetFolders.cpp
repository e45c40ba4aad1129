#include "models/AssetFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

AssetFolders::AssetFolders() : folders_{"."} {}

AssetFolders::AssetFolders(std::vector<std::string> folders) : folders_(std::move(folders)) {}

AssetFolders AssetFolders::forBoard(const std::string& boardFile, const std::string& installedFolder) {
  std::vector<std::string> folders{"."};
  const std::string boardFolder = folderOf(boardFile);
  if (boardFolder != ".") folders.push_back(boardFolder);
  if (!installedFolder.empty()) folders.push_back(installedFolder);
  return AssetFolders(std::move(folders));
}

namespace {

bool readableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), R_OK) == 0;
}

}  // namespace

std::string AssetFolders::find(const std::string& fileName) const {
  if (fileName.empty()) return "";
  // A full path names its file wherever the folders are.
  if (fileName[0] == '/') return readableFile(fileName) ? fileName : "";
  for (const std::string& folder : folders_) {
    const std::string path = folder == "/" ? "/" + fileName : folder + "/" + fileName;
    if (readableFile(path)) return path;
  }
  return "";
}

std::string folderOf(const std::string& fileName) {
  const size_t slash = fileName.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return fileName.substr(0, slash);
}
