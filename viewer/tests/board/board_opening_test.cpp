// Opening a board file: the reader chosen by content, every refusal with its
// reason, nothing that blocks, and a board shown as opened without a second
// read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "board/BoardOpening.h"
#include "board/CXMLBoard.h"
#include "board/CXMLElement.h"
#include "board/CXMLWorld.h"
#include "drawing/BoardDocument.h"
#include "testing/ScratchDirectory.h"

namespace {

// No machine's KiCad libraries or settings play a part.
const kicad::ModelFolders NoSystem{{}, false};

using testing_support::ScratchDirectory;
using testing_support::writeFile;

const char* const KicadBoard = R"((kicad_pcb (version 20221018) (generator pcbnew)
  (layers (0 "F.Cu" signal) (31 "B.Cu" signal) (44 "Edge.Cuts" user))
  (footprint "R" (layer "F.Cu") (at 5 5) (property "Reference" "R1") (property "Value" "1k"))
  (gr_rect (start 0 0) (end 10 10) (layer "Edge.Cuts") (width 0.1))))";

const char* const XmlBoard =
    "<?xml version=\"1.0\"?>\n<BOARD><NAME>plain</NAME>\n"
    "<ELEMENTS><NAME>Q1</NAME><VALUE>BC547</VALUE><X>0</X><Y>0</Y></ELEMENTS>\n</BOARD>\n";

std::string firstElementName(const OpenedBoard& opened) {
  if (!opened.World || !opened.World->Board || opened.World->Board->Elements.count() == 0) return "";
  return opened.World->Board->Elements.get(0)->Name;
}

TEST(BoardOpening, ChoosesTheReaderAndSaysWhyAFileIsRefused) {
  ScratchDirectory scratch("tarvik-open");
  ASSERT_TRUE(scratch.ok());
  ASSERT_TRUE(writeFile(scratch.file("k.kicad_pcb"), KicadBoard));
  ASSERT_TRUE(writeFile(scratch.file("x.xml"), XmlBoard));
  // Named for the other kind: the content decides.
  ASSERT_TRUE(writeFile(scratch.file("k-named.xml"), std::string("\xEF\xBB\xBF  \n") + KicadBoard));
  ASSERT_TRUE(writeFile(scratch.file("x-named.KICAD_PCB"), XmlBoard));
  ASSERT_TRUE(writeFile(scratch.file("cut.xml"), "<?xml version=\"1.0\"?>\n<BOARD><NAME>cut</NAME>\n<ELEMENTS>"));
  ASSERT_TRUE(writeFile(scratch.file("cut.kicad_pcb"), "(kicad_pcb (version 20221018)\n(layers"));
  ASSERT_TRUE(writeFile(scratch.file("notes.txt"), XmlBoard));
  ASSERT_EQ(mkdir(scratch.file("folder.kicad_pcb").c_str(), 0700), 0);
  // A FIFO without a writer: a plain open would wait for one forever.
  ASSERT_EQ(mkfifo(scratch.file("pipe.kicad_pcb").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(scratch.file("pipe.xml").c_str(), 0600), 0);

  struct Case {
    const char* file;
    bool world;         // a board comes back
    std::string first;  // its first element
    std::string problem;  // the start of the reason, empty when read whole
  };
  const Case cases[] = {
      {"k.kicad_pcb", true, "R1", ""},
      {"x.xml", true, "Q1", ""},
      {"k-named.xml", true, "R1", ""},
      {"x-named.KICAD_PCB", true, "Q1", ""},
      {"cut.xml", true, "", "line 3: "},
      {"cut.kicad_pcb", false, "", "line 2: "},
      {"notes.txt", false, "", "the name does not end in .xml or .kicad_pcb"},
      {"missing.kicad_pcb", false, "", "cannot open the file"},
      {"folder.kicad_pcb", false, "", "cannot open the file"},
      {"pipe.kicad_pcb", false, "", "cannot open the file"},
      {"pipe.xml", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const OpenedBoard opened = openBoard(scratch.file(c.file), NoSystem);
    EXPECT_EQ(opened.World != nullptr, c.world) << opened.Problem;
    if (c.world && c.problem.empty()) {
      EXPECT_EQ(firstElementName(opened), c.first);
      EXPECT_TRUE(opened.whole()) << opened.Problem;
    }
    if (!c.problem.empty()) {
      EXPECT_EQ(opened.Problem.rfind(c.problem, 0), 0u) << opened.Problem;
    }
    if (!c.world) {
      EXPECT_FALSE(opened.Problem.empty());
    }
  }
}

TEST(BoardOpening, ADocumentShowsAnOpenedBoardWithoutReadingItAgain) {
  ScratchDirectory scratch("tarvik-open");
  ASSERT_TRUE(scratch.ok());
  const std::string file = scratch.file("k.kicad_pcb");
  ASSERT_TRUE(writeFile(file, KicadBoard));
  OpenedBoard opened = openBoard(file, NoSystem);
  ASSERT_TRUE(opened.whole()) << opened.Problem;
  ASSERT_EQ(unlink(file.c_str()), 0);

  BoardDocument document;
  ASSERT_EQ(document.adopt(std::move(opened), file.c_str()), 0) << document.LastError;
  ASSERT_NE(document.Reader->Root, nullptr);
  ASSERT_EQ(document.Reader->Root->Board->Elements.count(), 1u);

  // A file that is gone now leaves the shown board as it was.
  EXPECT_EQ(document.load(file.c_str()), -1);
  EXPECT_EQ(document.LastError, "cannot open the file");
  ASSERT_NE(document.Reader->Root, nullptr);
  EXPECT_EQ(document.Reader->Root->Board->Elements.count(), 1u);
}

}  // namespace
