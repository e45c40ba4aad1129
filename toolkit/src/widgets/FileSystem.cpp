// Directory stream and drives over the POSIX directory interface.

#include "widgets/FileSystem.h"

#include <sys/stat.h>

#include <cstring>

namespace zintu_widgets {

bool DirectoryStream::open(const char* path) {
  close();
  if (!path) return false;
  dir_ = opendir(path);
  return dir_ != nullptr;
}

const char* DirectoryStream::next() {
  if (!dir_) return nullptr;
  struct dirent* entry = readdir(dir_);
  return entry ? entry->d_name : nullptr;
}

void DirectoryStream::close() {
  if (dir_) closedir(dir_);
  dir_ = nullptr;
}

bool isListableDirectory(const char* path) {
  DirectoryStream stream;
  return stream.open(path);
}

bool isDirectory(const char* path) {
  struct stat info;
  return path && ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<std::string> driveRoots() { return {"/"}; }

int currentDriveIndex() { return 0; }

bool enterDrive(const char* root) {
  // The root is the only drive and is always current: there is nothing to
  // change, and the process's working directory must stay where it is.
  return root && std::strcmp(root, "/") == 0;
}

}  // namespace zintu_widgets
