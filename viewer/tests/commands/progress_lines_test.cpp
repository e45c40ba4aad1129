// Commands tell how far the reading of a board's models has come on the
// error stream, as one line rewritten in place, only when the program chose
// to show progress (its error stream is a terminal); never otherwise.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commands/ExportCommand.h"
#include "commands/InfoCommand.h"
#include "testing/ScratchDirectory.h"

namespace {

using testing_support::writeFile;

const char* const kTriangle =
    "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [0 0 0, 1 0 0, 0 1 0] } "
    "coordIndex [0 1 2 -1] } }\n";

TEST(ProgressLines, ModelsReadAreCountedOnlyWhenProgressIsShown) {
  testing_support::ScratchDirectory scratch;
  ASSERT_TRUE(scratch.ok());
  ASSERT_TRUE(writeFile(scratch.file("a.wrl"), kTriangle));
  ASSERT_TRUE(writeFile(scratch.file("b.wrl"), kTriangle));
  const std::string fab = "(fp_rect (start -1 -1) (end 1 1) (layer \"F.Fab\") (width 0.1))";
  const std::string board = scratch.file("p.kicad_pcb");
  ASSERT_TRUE(writeFile(board, "(kicad_pcb (version 20241229)\n"
                               "(gr_rect (start -5 -5) (end 20 5) (layer \"Edge.Cuts\") (width 0.1))\n"
                               "(footprint \"L:A\" (at 0 0) " + fab + " (model \"${KIPRJMOD}/a.wrl\"))\n"
                               "(footprint \"L:B\" (at 5 0) " + fab + " (model \"${KIPRJMOD}/b.wrl\"))\n"
                               "(footprint \"L:C\" (at 10 0) " + fab + " (model \"${KIPRJMOD}/a.wrl\")))\n"));
  const std::string lines = "\rtarvik3d: loading models 0/2\rtarvik3d: loading models 1/2"
                            "\rtarvik3d: loading models 2/2\n";
  struct Case {
    const char* command;
    bool progress;
  } cases[] = {{"--info", false}, {"--info", true}, {"--export-gltf", false}, {"--export-gltf", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + (c.progress ? " on a terminal" : " into a file"));
    CommandLineOptions options;
    options.board = board;
    options.systemModels = false;
    options.progress = c.progress;
    options.output = scratch.file("p.glb");
    std::ostringstream out, err;
    const Status status = std::string(c.command) == "--info" ? runInfo(options, out, err) : runExportGltf(options, err);
    ASSERT_TRUE(status.ok()) << status.message();
    if (c.progress)
      EXPECT_EQ(err.str(), lines);
    else
      EXPECT_EQ(err.str(), "") << "nothing but warnings goes where no one watches";
  }
}

}  // namespace
