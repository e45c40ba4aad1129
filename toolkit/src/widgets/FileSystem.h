#pragma once
// The file browser's view of the file system: a directory stream and the
// drives. This platform has no drive letters: its one drive is the root "/",
// which is current from the start and can always be entered.

#include <dirent.h>
#include <string>
#include <vector>

namespace zintu_widgets {

// Names of a directory's entries, "." and ".." included, in the order the
// system yields them.
class DirectoryStream {
 public:
  DirectoryStream() = default;
  ~DirectoryStream() { close(); }
  DirectoryStream(const DirectoryStream&) = delete;
  DirectoryStream& operator=(const DirectoryStream&) = delete;

  // True only when path names a directory that can be listed.
  bool open(const char* path);
  // The next entry's name, or null at the end. Valid until the next call.
  const char* next();
  void close();

 private:
  DIR* dir_ = nullptr;
};

// True when path names a directory that can be listed.
bool isListableDirectory(const char* path);

// True when path names a directory, whether or not it can be listed.
bool isDirectory(const char* path);

// The roots of the drives, in drive order.
std::vector<std::string> driveRoots();

// Index into driveRoots() of the current drive, or -1 when none is current.
int currentDriveIndex();

// Makes the drive with the given root current; false when it cannot be
// entered.
bool enterDrive(const char* root);

}  // namespace zintu_widgets
