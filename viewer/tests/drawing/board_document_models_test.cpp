// The window's document reads a KiCad board's models in the background: the
// board shows first, its models join it when read, and opening another board
// stops the old read, whose models never reach the new board.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "board/CXMLBoard.h"
#include "board/CXMLWorld.h"
#include "drawing/BoardDocument.h"
#include "testing/ManyModelsBoard.h"
#include "testing/ScratchDirectory.h"

namespace {

using testing_support::writeFile;

// A board in folder of `parts` footprints, each with its own model file of
// `triangles` triangles beside the board.
std::string writeBoard(const std::string& folder, int parts, int triangles) {
  return testing_support::writeManyModelsBoard(folder, parts, triangles, 200);
}

// Polls as the window does each frame until the shown board's read ends.
bool pollUntilLoaded(BoardDocument& document, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    document.pollModels();
    if (!document.loadingModels()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

class BoardDocumentModels : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch.ok());
    document.BackgroundModels = true;
    document.ModelFolders.System = false;
  }
  const BoardExtras& extras() { return *document.Reader->Root->Board->Extras; }
  testing_support::ScratchDirectory scratch{"tarvik-document"};
  BoardDocument document;
};

TEST_F(BoardDocumentModels, TheBoardShowsFirstAndItsModelsJoinIt) {
  const std::string file = writeBoard(scratch.path(), 3, 2);
  ASSERT_EQ(document.load(file.c_str()), 0) << document.LastError;
  EXPECT_TRUE(document.loadingModels());
  EXPECT_TRUE(extras().ModelsPending) << "the parts show nothing until their models are read";
  const unsigned long shown = document.Revision;
  ASSERT_TRUE(pollUntilLoaded(document, 60000));
  EXPECT_FALSE(extras().ModelsPending);
  ASSERT_EQ(extras().Models.size(), 3u);
  for (const auto& models : extras().Models) ASSERT_EQ(models.size(), 1u);
  EXPECT_EQ(document.Revision, shown + 1) << "what was kept of the parts without models is made anew";
  EXPECT_FALSE(document.pollModels()) << "the models join once";
  EXPECT_EQ(document.Revision, shown + 1);
}

TEST_F(BoardDocumentModels, OpeningAnotherBoardStopsTheOldReadAndItsModelsGoNowhere) {
  const std::string slowFolder = scratch.file("slow"), quickFolder = scratch.file("quick");
  ASSERT_EQ(mkdir(slowFolder.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(quickFolder.c_str(), 0755), 0);
  const std::string slow = writeBoard(slowFolder, 200, 3000);
  const std::string quick = writeBoard(quickFolder, 2, 1);
  ASSERT_FALSE(slow.empty());
  ASSERT_FALSE(quick.empty());

  ASSERT_EQ(document.load(slow.c_str()), 0) << document.LastError;
  ASSERT_TRUE(document.loadingModels());
  ASSERT_EQ(document.load(quick.c_str()), 0) << document.LastError;
  const CXMLBoard* board = document.Reader->Root->Board;
  ASSERT_TRUE(pollUntilLoaded(document, 60000));
  ASSERT_EQ(extras().Models.size(), 2u);
  for (const auto& models : extras().Models) {
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0].Mesh->triangleCount(), 1u) << "a model of the first board reached the second";
  }
  // Long after the old read has ended, nothing more arrives.
  const unsigned long revision = document.Revision;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(document.pollModels());
  EXPECT_EQ(document.Revision, revision);
  EXPECT_EQ(document.Reader->Root->Board, board);
}

TEST_F(BoardDocumentModels, StoppingAtTheEndWaitsOnlyForTheFilesInHand) {
  const std::string slow = writeBoard(scratch.path(), 200, 3000);
  ASSERT_FALSE(slow.empty());
  ASSERT_EQ(document.load(slow.c_str()), 0) << document.LastError;
  ASSERT_TRUE(document.loadingModels());
  const auto start = std::chrono::steady_clock::now();
  document.stopReading();
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
  EXPECT_FALSE(document.loadingModels());
  EXPECT_TRUE(extras().Models.empty()) << "nothing of the stopped read is put on the board";
}

TEST_F(BoardDocumentModels, ABoardThatCannotBeOpenedLeavesTheShownOneReading) {
  const std::string file = writeBoard(scratch.path(), 2, 1);
  ASSERT_EQ(document.load(file.c_str()), 0) << document.LastError;
  EXPECT_EQ(document.load(scratch.file("missing.kicad_pcb").c_str()), -1);
  ASSERT_TRUE(pollUntilLoaded(document, 60000));
  EXPECT_EQ(extras().Models.size(), 2u) << "a refused file does not stop the shown board's read";
}

}  // namespace
