#include "testing/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace testing_support {
namespace {

bool exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

struct RemovalCase {
  const char* name;
  const char* prefix;
  // Fills the scratch folder; outside is a folder the removal must not touch.
  std::function<void(const std::string& inside, const std::string& outside)> fill;
  std::vector<std::string> survivors;  // paths below outside that must remain
};

void makeFolder(const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << path; }
void makeFile(const std::string& path) { ASSERT_TRUE(writeFile(path, "x")) << path; }
void makeLink(const std::string& target, const std::string& path) {
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0) << path;
}

const RemovalCase removalCases[] = {
    {"EmptyFolder", "tarvik-test", [](const std::string&, const std::string&) {}, {}},
    {"NestedFoldersAndOddNames", "tarvik-test",
     [](const std::string& in, const std::string&) {
       makeFolder(in + "/a");
       makeFolder(in + "/a/b");
       makeFolder(in + "/a/b/c");
       for (const char* name : {"plain", "it's", "-rf", " lead", "line\nbreak", "*", ".hidden"})
         makeFile(in + "/a/b/c/" + name);
       makeFile(in + "/a/top");
     },
     {}},
    {"PrefixWithShellCharacters", "it's $(false) dir",
     [](const std::string& in, const std::string&) { makeFile(in + "/file"); },
     {}},
    {"ReadOnlyAndUnreadableFolders", "tarvik-test",
     [](const std::string& in, const std::string&) {
       makeFolder(in + "/ro");
       makeFolder(in + "/ro/sub");
       makeFile(in + "/ro/sub/file");
       makeFile(in + "/ro/file");
       ASSERT_EQ(chmod((in + "/ro/sub").c_str(), 0500), 0);
       ASSERT_EQ(chmod((in + "/ro").c_str(), 0500), 0);
       makeFolder(in + "/closed");
       makeFile(in + "/closed/file");
       ASSERT_EQ(chmod((in + "/closed").c_str(), 0), 0);
     },
     {}},
    {"LinksOutOfTheFolderAreNotFollowed", "tarvik-test",
     [](const std::string& in, const std::string& out) {
       makeFolder(out + "/kept");
       makeFile(out + "/kept/file");
       makeFile(out + "/single");
       makeLink(out + "/kept", in + "/to-folder");
       makeLink(out + "/single", in + "/to-file");
       makeLink(out + "/missing", in + "/dangling");
       makeFolder(in + "/deep");
       makeLink(out, in + "/deep/to-outside");
       // A read-only folder holding a link: opening it up must not reach the target.
       ASSERT_EQ(chmod((out + "/kept").c_str(), 0500), 0);
       ASSERT_EQ(chmod((in + "/deep").c_str(), 0500), 0);
     },
     {"/kept", "/kept/file", "/single"}},
};

void PrintTo(const RemovalCase& c, std::ostream* out) { *out << c.name; }

class ScratchDirectoryRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(ScratchDirectoryRemoval, RemovesEverythingBelowItAndNothingElse) {
  const RemovalCase& c = GetParam();
  ScratchDirectory outside("tarvik-outside");
  ASSERT_TRUE(outside.ok());
  std::string inside;
  std::vector<mode_t> modes;
  {
    ScratchDirectory scratch(c.prefix);
    ASSERT_TRUE(scratch.ok());
    inside = scratch.path();
    c.fill(inside, outside.path());
    if (HasFatalFailure()) return;
    for (const std::string& survivor : c.survivors) {
      struct stat info;
      ASSERT_EQ(lstat((outside.path() + survivor).c_str(), &info), 0) << survivor;
      modes.push_back(info.st_mode);
    }
  }
  EXPECT_FALSE(exists(inside));
  for (size_t i = 0; i < c.survivors.size(); ++i) {
    struct stat info;
    ASSERT_EQ(lstat((outside.path() + c.survivors[i]).c_str(), &info), 0) << c.survivors[i] << " was removed";
    EXPECT_EQ(info.st_mode, modes[i]) << c.survivors[i] << " had its mode changed through a link";
  }
}

INSTANTIATE_TEST_SUITE_P(Trees, ScratchDirectoryRemoval, ::testing::ValuesIn(removalCases),
                         [](const ::testing::TestParamInfo<RemovalCase>& info) { return info.param.name; });

}  // namespace
}  // namespace testing_support
