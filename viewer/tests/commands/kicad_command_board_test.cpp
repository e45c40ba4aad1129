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
  kicad::ModelFolders folders;
  folders.System = false;
  const Status read = readCommandBoard(good, reader, folders);
  ASSERT_TRUE(read.ok()) << read.message();
  ASSERT_TRUE(reader.Root && reader.Root->Board);
  EXPECT_EQ(reader.Root->Board->Elements.count(), 1u);
  const std::string error = readCommandBoard(bad, reader, folders).message();
  EXPECT_EQ(error.rfind("Error reading file " + bad + ": line 3: ", 0), 0u) << error;
}

}  // namespace
