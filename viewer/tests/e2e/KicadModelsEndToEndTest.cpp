// Where a KiCad board's models come from, through every command: --models
// folders, files embedded in the board, and one warning with why for each
// model entry that shows nothing (a broken VRML or STEP file among them);
// --strict turns them into exit code 3 alike.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CommandRun.h"
#include "testing/ScratchDirectory.h"

namespace {

// zstd of a one-triangle VRML file, base64.
const char* const TriangleData =
    "KLUv/QRoPQMA4kUUF2B3xlDM3FhBDKv0p7vqK3edEsQJ4FKsQHd3dDFsQHdHr1h4Q1NpTez6Uigt5JjNKV2n66wEk7jbRqnMZXSvudT1xWDl"
    "AMdEtR9hPC9M8wQBBwA6ggy+waoZlntVZszFygQFCtETg+Y=";

const char* const Triangle =
    "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [0 0 0, 1 0 0, 0 1 0] } "
    "coordIndex [0 1 2 -1] } }\n";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(KicadModelsEndToEnd, EveryCommandFindsAndReportsModelsAlike) {
  testing_support::ScratchDirectory scratch{"tarvik-e2e-models"};
  ASSERT_TRUE(scratch.ok());
  for (const char* folder : {"boards", "lib", "lib/M.3dshapes"}) ASSERT_EQ(mkdir(scratch.file(folder).c_str(), 0755), 0);
  ASSERT_TRUE(testing_support::writeFile(scratch.file("lib/M.3dshapes/m.wrl"), Triangle));
  ASSERT_TRUE(testing_support::writeFile(scratch.file("boards/bad.wrl"), "#VRML V2.0 utf8\nShape {\n"));
  // A STEP file cut short after its header.
  ASSERT_TRUE(testing_support::writeFile(scratch.file("boards/cut.step"),
                                         "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('cut'),'2;1');\n"));
  const std::string fab = "(fp_rect (start -1 -1) (end 1 1) (layer \"F.Fab\") (width 0.1))";
  const std::string board = scratch.file("boards/k.kicad_pcb");
  ASSERT_TRUE(testing_support::writeFile(
      board, "(kicad_pcb (version 20241229)\n"
             "(gr_rect (start -5 -5) (end 20 5) (layer \"Edge.Cuts\") (width 0.1))\n"
             "(footprint \"L:Library\" (at 0 0) " + fab + " (model \"${KICAD9_3DMODEL_DIR}/M.3dshapes/m.wrl\"))\n"
             "(footprint \"L:Embedded\" (at 5 0) " + fab + " (model \"kicad-embed://tri.wrl\"))\n"
             "(footprint \"L:Faulty\" (at 10 0) " + fab + " (model \"${KIPRJMOD}/bad.wrl\"))\n"
             "(footprint \"L:CutStep\" (at 15 0) " + fab + " (model \"${KIPRJMOD}/cut.step\"))\n"
             "(embedded_files (file (name \"tri.wrl\") (type model) (data |" + TriangleData + "|))))\n"));
  const std::string library = "tarvik3d: warning: model ${KICAD9_3DMODEL_DIR}/M.3dshapes/m.wrl not found";
  const std::string faulty = "tarvik3d: warning: model ${KIPRJMOD}/bad.wrl unreadable: " + scratch.file("boards/bad.wrl") +
                             ": line 3: ";
  const std::string cut = "tarvik3d: warning: model ${KIPRJMOD}/cut.step unreadable: ";
  const std::vector<std::vector<std::string>> commands = {
      {"--info"},
      {"--render", scratch.file("k.png"), "--width", "64", "--height", "48"},
      {"--export-gltf", scratch.file("k.glb")},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command[0]);
    std::vector<std::string> arguments = command;
    for (const char* more : {"--strict", "--no-system-models"}) arguments.push_back(more);
    arguments.push_back(board);
    e2e::CommandRun run = e2e::runTarvik(arguments, scratch.path());
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_TRUE(contains(run.err, library)) << run.err;
    EXPECT_TRUE(contains(run.err, faulty)) << run.err;
    EXPECT_TRUE(contains(run.err, cut)) << run.err;
    EXPECT_FALSE(contains(run.err, "tri.wrl")) << run.err;

    // A --models folder stands in for the library; the faulty file is still said.
    arguments.insert(arguments.end() - 1, {"--models", scratch.file("none"), "--models", scratch.file("lib")});
    run = e2e::runTarvik(arguments, scratch.path());
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_FALSE(contains(run.err, "m.wrl")) << run.err;
    EXPECT_TRUE(contains(run.err, faulty)) << run.err;
    EXPECT_TRUE(contains(run.err, cut)) << run.err;
    // The two warnings and the --strict failure.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 3) << run.err;
  }
}

}  // namespace
