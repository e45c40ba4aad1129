// tarvik3d's commands run as a script runs them, without an X server.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "CommandRun.h"
#include "testing/ScratchDirectory.h"

namespace {

using e2e::CommandRun;
using e2e::runTarvik;

std::string assetsDir() {
  const char* source = std::getenv("TARVIK_SOURCE_DIR");
  return std::string(source ? source : "..") + "/assets";
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(CommandLineEndToEnd, HelpAndVersionExitWithZero) {
  CommandRun help = runTarvik({"--help"}, assetsDir());
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(contains(help.out, "--render OUT.png")) << help.out;
  CommandRun version = runTarvik({"--version"}, assetsDir());
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("tarvik3d ", 0), 0u) << version.out;
}

TEST(CommandLineEndToEnd, UsageErrorsExitWith2AndShowTheUsage) {
  for (const auto& args : {std::vector<std::string>{"--bogus"},
                           std::vector<std::string>{"--render", "a.png", "--side", "up", "intro.xml"}}) {
    CommandRun run = runTarvik(args, assetsDir());
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_TRUE(contains(run.err, "Usage: tarvik3d")) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(CommandLineEndToEnd, InfoSummarisesTheBundledBoard) {
  CommandRun run = runTarvik({"--info", "intro.xml"}, assetsDir());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(contains(run.out, "outline: 80.00 x 60.00 mm")) << run.out;
  CommandRun json = runTarvik({"--info", "--json", "intro.xml"}, assetsDir());
  EXPECT_EQ(json.exitCode, 0);
  EXPECT_EQ(json.out.rfind("{", 0), 0u) << json.out;
}

// A named board that cannot be read ends the program before any window is
// made: without an X server a window could not even be tried.
TEST(CommandLineEndToEnd, UnreadableBoardExitsWith1) {
  for (const auto& args : {std::vector<std::string>{"missing.xml"},
                           std::vector<std::string>{"--info", "missing.xml"}}) {
    CommandRun run = runTarvik(args, assetsDir());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(contains(run.err, "Error reading file missing.xml")) << run.err;
  }
}

// The export needs no X server and no OpenGL: a binary glTF file appears;
// an output that cannot be written leaves nothing and says why.
TEST(CommandLineEndToEnd, ExportWritesBinaryGltfWithoutADisplay) {
  testing_support::ScratchDirectory scratch("tarvik-e2e-export");
  ASSERT_TRUE(scratch.ok());
  const std::string out = scratch.file("intro.glb");
  CommandRun run = runTarvik({"--export-gltf", out, "intro.xml"}, assetsDir());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::ifstream file(out, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_GT(bytes.size(), 1000u);
  EXPECT_EQ(bytes.substr(0, 4), "glTF");

  const std::string nowhere = scratch.file("none/intro.glb");
  run = runTarvik({"--export-gltf", nowhere, "intro.xml"}, assetsDir());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(contains(run.err, "cannot write " + nowhere)) << run.err;
  EXPECT_FALSE(std::ifstream(nowhere).good());
}

// Every command warns about the same missing model and --strict ends each
// with exit code 3 and no output file.
TEST(CommandLineEndToEnd, StrictIsAlikeInEveryCommand) {
  testing_support::ScratchDirectory scratch("tarvik-e2e-strict");
  ASSERT_TRUE(scratch.ok());
  const std::string board = scratch.file("part.kicad_pcb");
  ASSERT_TRUE(testing_support::writeFile(board, R"((kicad_pcb (version 20221018) (generator pcbnew)
  (layers (0 "F.Cu" signal) (31 "B.Cu" signal) (44 "Edge.Cuts" user))
  (gr_rect (start 0 0) (end 20 10) (layer "Edge.Cuts") (width 0.1))
  (footprint "R" (layer "F.Cu") (at 5 5)
    (property "Reference" "R1") (property "Value" "1k")
    (pad "1" smd rect (at 0 0) (size 1 1) (layers "F.Cu"))
    (model "${KIPRJMOD}/no-such-part.wrl"))))"));
  struct Case {
    std::vector<std::string> args;
    std::string output;  // the file the command would write
  };
  const Case cases[] = {
      {{"--info", "--strict", board}, ""},
      {{"--render", scratch.file("p.png"), "--width", "40", "--height", "30", "--strict", board}, scratch.file("p.png")},
      {{"--export-gltf", scratch.file("p.glb"), "--strict", board}, scratch.file("p.glb")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    CommandRun run = runTarvik(c.args, assetsDir());
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_TRUE(contains(run.err, "no-such-part.wrl")) << run.err;
    if (!c.output.empty()) {
      EXPECT_FALSE(std::ifstream(c.output).good());
    }
    // Without --strict the same run succeeds and still warns.
    std::vector<std::string> lenient;
    for (const std::string& arg : c.args)
      if (arg != "--strict") lenient.push_back(arg);
    run = runTarvik(lenient, assetsDir());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(contains(run.err, "no-such-part.wrl")) << run.err;
  }
}

}  // namespace
