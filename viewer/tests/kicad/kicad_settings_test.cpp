// The path variables of the user's KiCad settings: kicad_common.json of the
// newest version folder under the configuration folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>

#include "kicad/KicadSettings.h"
#include "testing/ScratchDirectory.h"

namespace {

using Variables = std::map<std::string, std::string>;

TEST(KicadSettings, PathVariablesOfTheSettingsText) {
  struct Case {
    const char* what;
    const char* json;
    Variables expected;
  };
  const Case cases[] = {
      {"variables", R"({"environment": {"show_warning_dialog": false, "vars": {"MYLIB": "/lib", "KICAD9_3DMODEL_DIR": "/m"}}})",
       {{"MYLIB", "/lib"}, {"KICAD9_3DMODEL_DIR", "/m"}}},
      {"values that are not texts left out", R"({"environment": {"vars": {"A": 3, "B": null, "C": "/c"}}})", {{"C", "/c"}}},
      {"no variables", R"({"environment": {"vars": null}})", {}},
      {"no environment", R"({"appearance": {}})", {}},
      {"environment of another shape", R"({"environment": ["vars"]})", {}},
      {"not JSON", "{\"environment\": {", {}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(kicad::pathVariablesFromSettings(c.json), c.expected);
  }
}

class KicadSettingsFolders : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(scratch.ok()); }
  void version(const std::string& base, const std::string& name, const char* json) {
    mkdir(scratch.file(base).c_str(), 0755);
    if (name.empty()) return;
    ASSERT_EQ(mkdir(scratch.file(base + "/" + name).c_str(), 0755), 0);
    if (json) {
      ASSERT_TRUE(testing_support::writeFile(scratch.file(base + "/" + name + "/kicad_common.json"), json));
    }
  }
  static std::string vars(const std::string& value) {
    return R"({"environment": {"vars": {"MYLIB": ")" + value + R"("}}})";
  }
  testing_support::ScratchDirectory scratch;
};

TEST_F(KicadSettingsFolders, NewestVersionWithSettingsWins) {
  version("kicad", "7.0", vars("7").c_str());
  version("kicad", "9.0", vars("9").c_str());
  version("kicad", "9.99", vars("nightly").c_str());
  version("kicad", "10.0", nullptr);  // no settings yet
  version("kicad", "colors", vars("x").c_str());
  EXPECT_EQ(kicad::newestKicadVersionFolder(scratch.file("kicad")), "9.99");
  version("kicad", "10.1", vars("10").c_str());
  EXPECT_EQ(kicad::newestKicadVersionFolder(scratch.file("kicad")), "10.1");
  EXPECT_EQ(kicad::newestKicadVersionFolder(scratch.file("none")), "");
}

TEST_F(KicadSettingsFolders, ConfigurationFolderFromTheEnvironment) {
  version("xdg", "", nullptr);
  version("xdg/kicad", "9.0", vars("from xdg").c_str());
  version("home", ".config", nullptr);
  version("home/.config/kicad", "8.0", vars("from home").c_str());
  version("own", "9.0", vars("from kicad").c_str());
  struct Case {
    Variables environment;
    std::string expected;  // MYLIB, empty for no settings
  };
  const Case cases[] = {
      {{{"HOME", scratch.file("home")}}, "from home"},
      {{{"HOME", scratch.file("home")}, {"XDG_CONFIG_HOME", scratch.file("xdg")}}, "from xdg"},
      {{{"XDG_CONFIG_HOME", scratch.file("xdg")}, {"KICAD_CONFIG_HOME", scratch.file("own")}}, "from kicad"},
      {{{"XDG_CONFIG_HOME", scratch.file("none")}}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    const kicad::Environment environment = [&](const char* name) -> const char* {
      auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    const Variables read = kicad::userPathVariables(environment);
    EXPECT_EQ(read.count("MYLIB") ? read.at("MYLIB") : std::string(), c.expected);
  }
}

}  // namespace
