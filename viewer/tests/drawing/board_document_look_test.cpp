// A KiCad board's look is made on a thread of its own as soon as the
// document takes the board, beside the read of its models: the first draw
// finds it made. A board replaced (or a document closed) while its look is
// being made waits for it, since the look reads the board.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/CXMLBoard.h"
#include "board/CXMLWorld.h"
#include "drawing/BoardDocument.h"
#include "drawing/LookTriangles.h"
#include "scene/RenderSettings.h"
#include "testing/ManyModelsBoard.h"
#include "testing/KicadDemos.h"
#include "testing/ScratchDirectory.h"

namespace {

class BoardDocumentLook : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch.ok());
    renderSettings.setDefaults();
  }
  void TearDown() override { renderSettings.setDefaults(); }
  // A board of `parts` footprints, each with a model, in a folder of its
  // own; its outline runs from x = -5 to rowMm.
  std::string board(const std::string& name, int parts, int rowMm = 200) {
    const std::string folder = scratch.file(name);
    if (mkdir(folder.c_str(), 0755) != 0) return {};
    return testing_support::writeManyModelsBoard(folder, parts, 2, rowMm);
  }
  static BoardDocument& prepared(BoardDocument& document) {
    document.BackgroundModels = true;
    document.ModelFolders.System = false;
    return document;
  }
  static const BoardExtras& extras(const BoardDocument& document) { return *document.Reader->Root->Board->Extras; }
  testing_support::ScratchDirectory scratch{"tarvik-document-look"};
};

TEST_F(BoardDocumentLook, IsMadeWithTheTextsAsShownWithoutADraw) {
  const std::string file = board("one", 3);
  ASSERT_FALSE(file.empty());
  for (const bool texts : {true, false}) {
    SCOPED_TRACE(texts ? "texts shown" : "texts hidden");
    renderSettings.showTexts = texts;
    BoardDocument document;
    ASSERT_EQ(prepared(document).load(file.c_str()), 0) << document.LastError;
    document.waitForLook();
    EXPECT_EQ(extras(document).Look != nullptr, texts);
    EXPECT_EQ(extras(document).LookWithoutTexts != nullptr, !texts);
    EXPECT_EQ(extras(document).Inner, nullptr) << "inner copper is made only when seen";
  }
}

TEST_F(BoardDocumentLook, ABoardReplacedOrClosedWhileItsLookIsMadeIsWaitedFor) {
  // The largest demo board takes a while; the small one's outline tells
  // whose look was kept.
  std::string large;
  for (const std::string& path : testing_support::kicadDemoBoards())
    if (path.find("/video.kicad_pcb") != std::string::npos) large = path;
  ASSERT_FALSE(large.empty()) << "the kicad-demos package is missing (scripts/deps installs it)";
  const std::string small = board("small", 2, 30);
  ASSERT_FALSE(small.empty());
  {
    BoardDocument document;
    ASSERT_GE(prepared(document).load(large.c_str()), 0) << document.LastError;
    ASSERT_EQ(document.load(small.c_str()), 0) << document.LastError;
    document.waitForLook();
    ASSERT_NE(extras(document).Look, nullptr);
    const std::vector<look::Polygon>& outline = extras(document).Look->Look.Outline;
    ASSERT_EQ(outline.size(), 1u);
    double left = 1e9, right = -1e9;
    for (const look::Point& p : outline[0].outline) left = std::min(left, p.x), right = std::max(right, p.x);
    EXPECT_NEAR(left, -5, 1e-6);
    EXPECT_NEAR(right, 30, 1e-6);
  }
  // Closed at once: the document waits for the look before the board goes.
  BoardDocument closed;
  ASSERT_GE(prepared(closed).load(large.c_str()), 0) << closed.LastError;
}

}  // namespace
