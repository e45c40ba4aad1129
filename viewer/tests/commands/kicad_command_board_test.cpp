// Commands read KiCad boards too: a faulty one names the file and the line.
#include <gtest/gtest.h>

#include <string>

#include "board/BoardReader.h"
#include "commands/CommandBoard.h"
#include "testing/ScratchDirectory.h"

namespace {

TEST(KicadCommandBoard, ReadsOrNamesTheFaultyLine) {
  testing_support::ScratchDirectory scratch;
  ASSERT_TRUE(scratch.ok());
  const std::string good = scratch.file("b.kicad_pcb"), bad = scratch.file("c.kicad_pcb");
  ASSERT_TRUE(testing_support::writeFile(good, "(kicad_pcb (version 20240108)\n(footprint \"L:F\" (at 1 2)))"));
  ASSERT_TRUE(testing_support::writeFile(bad, "(kicad_pcb (version 20240108)\n\n(footprint \"L:F\" (at 1 nan)))"));
  BoardReader reader;
  std::string error;
  kicad::ModelFolders folders;
  folders.System = false;
  ASSERT_TRUE(readCommandBoard(good, reader, error, folders)) << error;
  ASSERT_TRUE(reader.Root && reader.Root->Board);
  EXPECT_EQ(reader.Root->Board->Elements.count(), 1u);
  EXPECT_FALSE(readCommandBoard(bad, reader, error, folders));
  EXPECT_EQ(error.rfind("Error reading file " + bad + ": line 3: ", 0), 0u) << error;
}

}  // namespace
