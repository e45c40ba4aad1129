#pragma once
// The folders that component models, "unknown.xgl" and "font.xgl" are looked
// up in, in order: the working folder, the board file's folder, then the
// installed model library. A file is taken from the first folder holding it.

#include <string>
#include <vector>

class AssetFolders {
 public:
  // Only the working folder.
  AssetFolders();
  explicit AssetFolders(std::vector<std::string> folders);

  // The working folder, then the folder of boardFile (when it names one other
  // than the working folder), then installedFolder (when not empty).
  static AssetFolders forBoard(const std::string& boardFile, const std::string& installedFolder);

  // Path of fileName in the first folder that holds it as a file that can be
  // read, or empty when none does. A full path ("/...") is taken as it is.
  std::string find(const std::string& fileName) const;

  const std::vector<std::string>& folders() const { return folders_; }

 private:
  std::vector<std::string> folders_;
};

// The folder part of a file name: "." for a bare name, "/" for a file in the
// root folder.
std::string folderOf(const std::string& fileName);
