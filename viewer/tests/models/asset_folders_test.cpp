#include "models/AssetFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "testing/ScratchDirectory.h"

namespace {

using testing_support::ScratchDirectory;
using testing_support::writeFile;

TEST(AssetFolders, WorkingFolderThenBoardFolderThenInstalled) {
  struct Case {
    std::string board, installed;
    std::vector<std::string> folders;
  } cases[] = {
      {"/data/boards/b.xml", "/usr/share/tarvik3d", {".", "/data/boards", "/usr/share/tarvik3d"}},
      {"b.xml", "/opt/share/tarvik3d", {".", "/opt/share/tarvik3d"}},  // the board is in the working folder
      {"sub/b.xml", "", {".", "sub"}},
      {"/b.xml", "", {".", "/"}},
  };
  for (const Case& c : cases) EXPECT_EQ(AssetFolders::forBoard(c.board, c.installed).folders(), c.folders) << c.board;
}

TEST(AssetFolders, FirstFolderHoldingAReadableFileWins) {
  ScratchDirectory scratch("tarvik-folders");
  ASSERT_TRUE(scratch.ok());
  for (const char* dir : {"a", "b", "c"}) ASSERT_EQ(mkdir(scratch.file(dir).c_str(), 0755), 0);
  ASSERT_TRUE(writeFile(scratch.file("b/M.xgl"), "b"));
  ASSERT_TRUE(writeFile(scratch.file("c/M.xgl"), "c"));
  ASSERT_EQ(mkdir(scratch.file("a/M.xgl").c_str(), 0755), 0);  // a folder of that name is no model file
  const AssetFolders folders({scratch.file("a"), scratch.file("b"), scratch.file("c")});
  EXPECT_EQ(folders.find("M.xgl"), scratch.file("b/M.xgl"));
  EXPECT_EQ(folders.find("N.xgl"), "");
  EXPECT_EQ(folders.find(""), "");
  // A full path is taken as it is, whatever the folders.
  EXPECT_EQ(AssetFolders({scratch.file("a")}).find(scratch.file("c/M.xgl")), scratch.file("c/M.xgl"));
  EXPECT_EQ(AssetFolders({scratch.file("c")}).find(scratch.file("a/M.xgl")), "");
}

TEST(AssetFolders, FolderOfAFileName) {
  EXPECT_EQ(folderOf("b.xml"), ".");
  EXPECT_EQ(folderOf("/b.xml"), "/");
  EXPECT_EQ(folderOf("x/y/b.xml"), "x/y");
}

}  // namespace
