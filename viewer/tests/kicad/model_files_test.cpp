// Finding a model entry's file through each path variable, the user's
// folders and the other format's name; reading each model file once; why an
// entry shows nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "kicad/KicadModelEntries.h"
#include "kicad/KicadModelFiles.h"
#include "kicad/KicadModelSearch.h"
#include "testing/ScratchDirectory.h"

namespace {

using kicad::ModelSearch;

struct Lookup {
  const char* Name;
  std::string Entry;
  std::map<std::string, std::string> Environment;
  std::vector<std::string> Files;  // the files that exist
  std::string Expected;            // the file found, empty for none
  std::map<std::string, std::string> Settings = {};
  std::vector<std::string> First = {};
  bool System = true;
};

void PrintTo(const Lookup& lookup, std::ostream* out) { *out << lookup.Name; }

class ModelFileLookup : public testing::TestWithParam<Lookup> {};

const std::string Lib = "/opt/lib3d";
const std::string Default = "/usr/share/kicad/3dmodels";
const std::string Mine = "/home/me/models";

TEST_P(ModelFileLookup, FindsTheFile) {
  const Lookup& lookup = GetParam();
  ModelSearch search;
  search.BoardFolder = "/boards/demo";
  search.Libraries = {Default, "/usr/share/kicad-nightly/3dmodels"};
  search.Settings = lookup.Settings;
  search.First = lookup.First;
  search.System = lookup.System;
  search.Environment = [&](const char* name) -> const char* {
    auto found = lookup.Environment.find(name);
    return found == lookup.Environment.end() ? nullptr : found->second.c_str();
  };
  search.FileExists = [&](const std::string& file) {
    return std::find(lookup.Files.begin(), lookup.Files.end(), file) != lookup.Files.end();
  };
  const std::vector<std::string> found = kicad::existingModelFiles(lookup.Entry, search);
  EXPECT_EQ(found.empty() ? std::string() : found.front(), lookup.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ModelFileLookup,
    testing::Values(
        Lookup{"Kicad9Variable", "${KICAD9_3DMODEL_DIR}/R.3dshapes/R.wrl", {{"KICAD9_3DMODEL_DIR", Lib}},
               {Lib + "/R.3dshapes/R.wrl"}, Lib + "/R.3dshapes/R.wrl"},
        Lookup{"Kicad6VariableUnsetFallsToTheLibraries", "${KICAD6_3DMODEL_DIR}/C.3dshapes/C.wrl", {},
               {Default + "/C.3dshapes/C.wrl"}, Default + "/C.3dshapes/C.wrl"},
        Lookup{"SecondLibrary", "${KICAD10_3DMODEL_DIR}/C.wrl", {}, {"/usr/share/kicad-nightly/3dmodels/C.wrl"},
               "/usr/share/kicad-nightly/3dmodels/C.wrl"},
        Lookup{"OtherVersionVariable", "${KICAD6_3DMODEL_DIR}/C.wrl", {{"KICAD8_3DMODEL_DIR", Lib}},
               {Lib + "/C.wrl", Default + "/C.wrl"}, Lib + "/C.wrl"},
        Lookup{"Kisys3dmod", "${KISYS3DMOD}/D.wrl", {{"KISYS3DMOD", Lib + "/"}}, {Lib + "/D.wrl"}, Lib + "/D.wrl"},
        Lookup{"Kisys3dmodParentheses", "$(KISYS3DMOD)/D.wrl", {}, {Default + "/D.wrl"}, Default + "/D.wrl"},
        Lookup{"ProjectFolder", "${KIPRJMOD}/lib/E.wrl", {}, {"/boards/demo/lib/E.wrl"}, "/boards/demo/lib/E.wrl"},
        Lookup{"ProjectIsAlwaysTheBoardsFolder", "${KIPRJMOD}/E.wrl", {{"KIPRJMOD", "/elsewhere"}},
               {"/elsewhere/E.wrl", "/boards/demo/E.wrl"}, "/boards/demo/E.wrl"},
        Lookup{"OwnExtensionBeforeTheOtherFormat", "F.step", {}, {"/boards/demo/F.wrl", Default + "/F.step"},
               Default + "/F.step"},
        Lookup{"StepFallsToTheWrlBeside", "${KICAD7_3DMODEL_DIR}/F.3dshapes/F.STEP", {},
               {Default + "/F.3dshapes/F.wrl"}, Default + "/F.3dshapes/F.wrl"},
        Lookup{"WrlFallsToTheStepBeside", "${KIPRJMOD}/G.wrl", {}, {"/boards/demo/G.stp"}, "/boards/demo/G.stp"},
        Lookup{"UpperCaseOtherFormat", "/abs/G.stp", {}, {"/abs/G.WRL"}, "/abs/G.WRL"},
        Lookup{"Wrz", "/abs/H.wrz", {}, {"/abs/H.step"}, "/abs/H.step"},
        Lookup{"RelativeToBoard", "dil/dil_14.wrl", {}, {"/boards/demo/dil/dil_14.wrl", Default + "/dil/dil_14.wrl"},
               "/boards/demo/dil/dil_14.wrl"},
        Lookup{"RelativeToTheLibraries", "dil/dil_14.wrl", {}, {Default + "/dil/dil_14.wrl"},
               Default + "/dil/dil_14.wrl"},
        Lookup{"WindowsSeparators", "${KIPRJMOD}\\lib\\E.wrl", {}, {"/boards/demo/lib/E.wrl"}, "/boards/demo/lib/E.wrl"},
        Lookup{"Missing", "${KICAD9_3DMODEL_DIR}/H.wrl", {{"KICAD9_3DMODEL_DIR", Lib}}, {}, ""},
        Lookup{"UnknownVariable", "${MYLIB}/I.wrl", {}, {"/I.wrl", Default + "/I.wrl"}, ""},
        Lookup{"UnclosedVariable", "${KICAD9_3DMODEL_DIR/I.wrl", {}, {Default + "/I.wrl"}, ""},
        // The user's KiCad settings come after the environment.
        Lookup{"OwnVariableFromSettings", "${MYLIB}/I.wrl", {}, {Mine + "/I.wrl"}, Mine + "/I.wrl", {{"MYLIB", Mine}}},
        Lookup{"EnvironmentBeforeSettings", "${MYLIB}/I.wrl", {{"MYLIB", Lib}}, {Mine + "/I.wrl", Lib + "/I.wrl"},
               Lib + "/I.wrl", {{"MYLIB", Mine}}},
        Lookup{"ModelVariableFromSettingsBeforeTheLibraries", "${KICAD9_3DMODEL_DIR}/J.wrl", {},
               {Mine + "/J.wrl", Default + "/J.wrl"}, Mine + "/J.wrl", {{"KICAD9_3DMODEL_DIR", Mine}}},
        // Folders given by the user come first, whatever the entry.
        Lookup{"FirstFoldersBeforeTheVariable", "${KICAD9_3DMODEL_DIR}/R.3dshapes/R.wrl", {{"KICAD9_3DMODEL_DIR", Lib}},
               {Lib + "/R.3dshapes/R.wrl", Mine + "/R.3dshapes/R.wrl"}, Mine + "/R.3dshapes/R.wrl", {}, {"/none", Mine}},
        Lookup{"FirstFoldersBeforeTheBoard", "dil/D.wrl", {}, {"/boards/demo/dil/D.wrl", Mine + "/dil/D.wrl"},
               Mine + "/dil/D.wrl", {}, {Mine}},
        Lookup{"FirstFoldersForAnAbsolutePathsName", "/gone/K.wrl", {}, {Mine + "/K.wrl"}, Mine + "/K.wrl", {}, {Mine}},
        Lookup{"FirstFoldersForAnUnsetVariable", "${MYLIB}/I.wrl", {}, {Mine + "/I.wrl"}, Mine + "/I.wrl", {}, {Mine}},
        // Without the system: no environment, settings or libraries.
        Lookup{"NoSystemNoEnvironment", "${KICAD9_3DMODEL_DIR}/R.wrl", {{"KICAD9_3DMODEL_DIR", Lib}},
               {Lib + "/R.wrl", Default + "/R.wrl"}, "", {}, {}, false},
        Lookup{"NoSystemNoSettings", "${MYLIB}/I.wrl", {}, {Mine + "/I.wrl"}, "", {{"MYLIB", Mine}}, {}, false},
        Lookup{"NoSystemNoLibraries", "dil/D.wrl", {}, {Default + "/dil/D.wrl"}, "", {}, {}, false},
        Lookup{"NoSystemStillTheBoardAndFirst", "${KICAD9_3DMODEL_DIR}/R.wrl", {}, {Mine + "/R.wrl"}, Mine + "/R.wrl",
               {}, {Mine}, false},
        Lookup{"NoSystemStillTheProject", "${KIPRJMOD}/E.wrl", {}, {"/boards/demo/E.wrl"}, "/boards/demo/E.wrl", {},
               {}, false}),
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

// Each entry that shows nothing says why; a file that exists but does not
// read gives way to the next one that does.
TEST(ModelEntries, FirstReadableFileElseWhyNothingShows) {
  testing_support::ScratchDirectory scratch;
  ASSERT_TRUE(scratch.ok());
  const std::string triangle =
      "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0 1 0 0 0 1 0 ] } "
      "coordIndex [ 0 1 2 ] } }\n";
  ASSERT_TRUE(testing_support::writeFile(scratch.file("good.wrl"), triangle));
  ASSERT_TRUE(testing_support::writeFile(scratch.file("bad.wrl"), "#VRML V2.0 utf8\nShape {\n"));
  // A STEP file that does not read, with a VRML file of its name beside it.
  ASSERT_TRUE(testing_support::writeFile(scratch.file("both.step"), "not a model"));
  ASSERT_TRUE(testing_support::writeFile(scratch.file("both.wrl"), triangle));
  ModelSearch search;
  search.BoardFolder = scratch.path();
  search.System = false;
  kicad::ModelFiles files;
  struct Case {
    std::string entry;
    bool shown;
    kicad::ModelProblem::Kind kind;
    std::string reason;  // a part of it
  };
  const Case cases[] = {
      {"good.wrl", true, kicad::ModelProblem::NotFound, ""},
      {"${KIPRJMOD}/both.step", true, kicad::ModelProblem::NotFound, ""},
      {"bad.wrl", false, kicad::ModelProblem::Unreadable, "bad.wrl: line 3"},
      {"gone.wrl", false, kicad::ModelProblem::NotFound, "no such file in 5 places"},
      {"${MYLIB}/x.wrl", false, kicad::ModelProblem::NotFound, "the path variable MYLIB is not set"},
      {"kicad-embed://x.wrl", false, kicad::ModelProblem::NotFound, "embeds no file named x.wrl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const kicad::LoadedModel loaded = kicad::loadModelEntry(c.entry, search, files);
    EXPECT_EQ(static_cast<bool>(loaded.Model), c.shown);
    if (c.shown) continue;
    EXPECT_EQ(loaded.Problem.Entry, c.entry);
    EXPECT_EQ(loaded.Problem.Type, c.kind);
    EXPECT_NE(loaded.Problem.Reason.find(c.reason), std::string::npos) << loaded.Problem.Reason;
  }
}

}  // namespace
