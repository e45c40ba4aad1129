// Finding a model entry's file through each path variable, and reading each
// model file once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "kicad/KicadModelFiles.h"
#include "testing/ScratchDirectory.h"

namespace {

using kicad::ModelSearch;

struct Lookup {
  const char* Name;
  std::string Entry;
  std::map<std::string, std::string> Environment;
  std::vector<std::string> Files;  // the files that exist
  std::string Expected;            // the file found, empty for none
};

void PrintTo(const Lookup& lookup, std::ostream* out) { *out << lookup.Name; }

class ModelFileLookup : public testing::TestWithParam<Lookup> {};

TEST_P(ModelFileLookup, FindsTheFile) {
  const Lookup& lookup = GetParam();
  ModelSearch search;
  search.BoardFolder = "/boards/demo";
  search.DefaultFolder = "/usr/share/kicad/3dmodels";
  search.Environment = [&](const char* name) -> const char* {
    auto found = lookup.Environment.find(name);
    return found == lookup.Environment.end() ? nullptr : found->second.c_str();
  };
  search.FileExists = [&](const std::string& file) {
    return std::find(lookup.Files.begin(), lookup.Files.end(), file) != lookup.Files.end();
  };
  EXPECT_EQ(kicad::findModelFile(lookup.Entry, search), lookup.Expected);
}

const std::string Lib = "/opt/lib3d";
const std::string Default = "/usr/share/kicad/3dmodels";

INSTANTIATE_TEST_SUITE_P(
    Entries, ModelFileLookup,
    testing::Values(
        Lookup{"Kicad9Variable", "${KICAD9_3DMODEL_DIR}/R.3dshapes/R.wrl", {{"KICAD9_3DMODEL_DIR", Lib}},
               {Lib + "/R.3dshapes/R.wrl"}, Lib + "/R.3dshapes/R.wrl"},
        Lookup{"Kicad6VariableUnsetFallsToDefault", "${KICAD6_3DMODEL_DIR}/C.3dshapes/C.wrl", {},
               {Default + "/C.3dshapes/C.wrl"}, Default + "/C.3dshapes/C.wrl"},
        Lookup{"OtherVersionVariable", "${KICAD6_3DMODEL_DIR}/C.wrl", {{"KICAD8_3DMODEL_DIR", Lib}},
               {Lib + "/C.wrl", Default + "/C.wrl"}, Lib + "/C.wrl"},
        Lookup{"Kisys3dmod", "${KISYS3DMOD}/D.wrl", {{"KISYS3DMOD", Lib + "/"}}, {Lib + "/D.wrl"}, Lib + "/D.wrl"},
        Lookup{"Kisys3dmodParentheses", "$(KISYS3DMOD)/D.wrl", {}, {Default + "/D.wrl"}, Default + "/D.wrl"},
        Lookup{"ProjectFolder", "${KIPRJMOD}/lib/E.wrl", {}, {"/boards/demo/lib/E.wrl"}, "/boards/demo/lib/E.wrl"},
        Lookup{"ProjectFromEnvironment", "${KIPRJMOD}/E.wrl", {{"KIPRJMOD", "/elsewhere"}}, {"/elsewhere/E.wrl"},
               "/elsewhere/E.wrl"},
        Lookup{"StepReadsTheWrlBeside", "${KICAD7_3DMODEL_DIR}/F.3dshapes/F.STEP", {}, {Default + "/F.3dshapes/F.wrl"},
               Default + "/F.3dshapes/F.wrl"},
        Lookup{"StpToo", "/abs/G.stp", {}, {"/abs/G.wrl"}, "/abs/G.wrl"},
        Lookup{"RelativeToBoard", "dil/dil_14.wrl", {}, {"/boards/demo/dil/dil_14.wrl", Default + "/dil/dil_14.wrl"},
               "/boards/demo/dil/dil_14.wrl"},
        Lookup{"RelativeToDefault", "dil/dil_14.wrl", {}, {Default + "/dil/dil_14.wrl"}, Default + "/dil/dil_14.wrl"},
        Lookup{"Missing", "${KICAD9_3DMODEL_DIR}/H.wrl", {{"KICAD9_3DMODEL_DIR", Lib}}, {}, ""},
        Lookup{"UnknownVariable", "${MYLIB}/I.wrl", {}, {"/I.wrl", Default + "/I.wrl"}, ""},
        Lookup{"UnclosedVariable", "${KICAD9_3DMODEL_DIR/I.wrl", {}, {Default + "/I.wrl"}, ""}),
    [](const testing::TestParamInfo<Lookup>& info) { return std::string(info.param.Name); });

TEST(ModelFiles, EachFileIsReadOnceAndShared) {
  testing_support::ScratchDirectory scratch;
  ASSERT_TRUE(scratch.ok());
  const std::string good = scratch.file("good.wrl"), bad = scratch.file("bad.wrl");
  ASSERT_TRUE(testing_support::writeFile(
      good, "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0 1 0 0 0 1 0 ] } "
            "coordIndex [ 0 1 2 ] } }\n"));
  ASSERT_TRUE(testing_support::writeFile(bad, "#VRML V2.0 utf8\nShape {\n"));
  kicad::ModelFiles files;
  const auto first = files.get(good).Model;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->triangleCount(), 1u);
  // Rewriting the file does not matter: the first reading is kept.
  ASSERT_TRUE(testing_support::writeFile(good, "broken"));
  EXPECT_EQ(files.get(good).Model, first);
  EXPECT_FALSE(files.get(bad).Model);
  EXPECT_NE(files.get(bad).Error.find("line 3"), std::string::npos) << files.get(bad).Error;
  EXPECT_FALSE(files.get(scratch.file("none.wrl")).Model);
  EXPECT_NE(files.get(scratch.file("none.wrl")).Error.find("cannot open"), std::string::npos);
  EXPECT_EQ(files.filesRead(), 3u);
}

}  // namespace
