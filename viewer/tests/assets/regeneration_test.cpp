// The committed assets are exactly what the generators make from the
// descriptions under tools/: regenerate them into a scratch folder and compare
// byte for byte, file set included.

#include <cstdio>
#include <cstdlib>

#include "asset_fixture.h"
#include "testing/ScratchDirectory.h"

using namespace asset_test;

namespace {

std::string shellQuoted(const std::string& s) { return "'" + s + "'"; }

class RegenerationTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(scratch_.ok()); }
  int run(const std::string& command) { return std::system((command + " 2>&1").c_str()); }

  testing_support::ScratchDirectory scratch_{"tarvik-assets"};
  const std::string& dir_ = scratch_.path();
};

TEST_F(RegenerationTest, GeneratorsReproduceTheCommittedFiles) {
  const std::string tools = sourceDir() + "/tools";
  const std::string packages = shellQuoted(tools + "/packages/packages.txt");
  ASSERT_EQ(run(std::string(TARVIK_FONTGEN) + " " + shellQuoted(tools + "/fontgen/glyphs.txt") + " " +
                shellQuoted(dir_ + "/font.xgl")),
            0);
  ASSERT_EQ(run(std::string(TARVIK_MODELGEN) + " " + packages + " " + shellQuoted(dir_)), 0);
  ASSERT_EQ(run(std::string(TARVIK_BOARDGEN) + " " + packages + " " +
                shellQuoted(tools + "/boardgen/intro.txt") + " " + shellQuoted(dir_ + "/intro.xml")),
            0);

  const std::vector<std::string> committed = filesIn(assetDir());
  ASSERT_EQ(filesIn(dir_), committed) << "the generators make a different set of files";
  for (const std::string& name : committed) {
    std::string expected, actual;
    ASSERT_TRUE(readFile(assetDir() + "/" + name, expected)) << name;
    ASSERT_TRUE(readFile(dir_ + "/" + name, actual)) << name;
    EXPECT_TRUE(expected == actual) << name << " differs from its regenerated version";
  }
}

TEST_F(RegenerationTest, GeneratorsRejectBrokenDescriptions) {
  const std::string broken = dir_ + "/broken.txt";
  FILE* f = std::fopen(broken.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("glyph AB\nnot a description\n", f);
  std::fclose(f);
  EXPECT_NE(run(std::string(TARVIK_FONTGEN) + " " + shellQuoted(broken) + " " + shellQuoted(dir_ + "/f.xgl")), 0);
  EXPECT_NE(run(std::string(TARVIK_MODELGEN) + " " + shellQuoted(broken) + " " + shellQuoted(dir_)), 0);
  EXPECT_NE(run(std::string(TARVIK_BOARDGEN) + " " + shellQuoted(sourceDir() + "/tools/packages/packages.txt") +
                " " + shellQuoted(broken) + " " + shellQuoted(dir_ + "/b.xml")),
            0);
}

}  // namespace
