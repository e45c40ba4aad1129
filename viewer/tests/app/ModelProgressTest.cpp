// While a board's models are read the window keeps drawing and turning,
// shows "Loading models N/M" in a bar at its foot, and a board opened
// meanwhile stops the read; the bar goes once the models are there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>

#include "ViewerFixture.h"
#include "app/ModelProgressView.h"
#include "app/TarvikWindow.h"
#include "board/CXMLBoard.h"
#include "board/CXMLWorld.h"
#include "drawing/BoardDocument.h"
#include "testing/ManyModelsBoard.h"
#include "testing/ScratchDirectory.h"
#include "zintulib.h"

namespace {

using testing_support::writeFile;

// A board in folder of `parts` footprints, each with its own model file of
// `triangles` triangles beside the board.
std::string writeBoard(const std::string& folder, int parts, int triangles) {
  return testing_support::writeManyModelsBoard(folder, parts, triangles, 30);
}

TEST(ModelProgressCaption, CountsOnceTheFilesAreKnown) {
  EXPECT_EQ(modelProgressCaption(0, 0), "Loading models");
  EXPECT_EQ(modelProgressCaption(37, 120), "Loading models 37/120");
  EXPECT_EQ(modelProgressCaption(120, 120), "Loading models 120/120");
}

TEST(ModelProgressWindow, TheWindowTurnsAndShowsTheBarWhileModelsArrive) {
  TarvikWindow* window = viewer_test::viewer();
  ASSERT_NE(window, nullptr) << "needs an X display (run under xvfb-run)";
  testing_support::ScratchDirectory scratch{"tarvik-progress"};
  ASSERT_TRUE(scratch.ok());
  const std::string slowFolder = scratch.file("slow"), quickFolder = scratch.file("quick");
  ASSERT_EQ(mkdir(slowFolder.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(quickFolder.c_str(), 0755), 0);
  // Far longer to read than the checks below take, the drag's first frames
  // included (the first moving frame after the board's first one pictures
  // its sides, once per process the slower for the GL's first use of them).
  const std::string slow = writeBoard(slowFolder, 600, 3000);
  const std::string quick = writeBoard(quickFolder, 2, 1);
  ASSERT_FALSE(slow.empty());
  ASSERT_FALSE(quick.empty());
  const kicad::ModelFolders kept = window->board->ModelFolders;
  window->board->ModelFolders.System = false;
  const int quiet = window->quietOpenMs;
  window->quietOpenMs = 0;  // the board shows at once, without its models

  ASSERT_EQ(window->loadBoard(slow.c_str()), 0);
  ASSERT_TRUE(window->board->loadingModels());
  window->display();
  ProgressBar* bar = window->modelProgress.bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(std::string(bar->caption).rfind("Loading models", 0), 0u) << bar->caption;
  EXPECT_GT(bar->bottom, window->windowHeight - 60) << "at the window's foot";

  // A right drag turns the board meanwhile, frame by frame.
  const double turned = window->rotation.y;
  window->mouse(2, 0, 300, 300);
  for (int x = 310; x <= 400; x += 10) window->motion(x, 300);
  window->mouse(2, 1, 400, 300);
  EXPECT_DOUBLE_EQ(window->rotation.y, turned + 50);
  EXPECT_TRUE(window->board->loadingModels());

  // Another board replaces it: the slow read stops, the new board's models come.
  ASSERT_EQ(window->loadBoard(quick.c_str()), 0);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (window->board->loadingModels() && std::chrono::steady_clock::now() < end) {
    window->display();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  window->display();
  EXPECT_EQ(window->modelProgress.bar(), nullptr) << "the bar goes with the read";
  const BoardExtras& extras = *window->board->Reader->Root->Board->Extras;
  ASSERT_EQ(extras.Models.size(), 2u);
  for (const auto& models : extras.Models) {
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0].Mesh->triangleCount(), 1u);
  }

  window->board->ModelFolders = kept;
  window->quietOpenMs = quiet;
  ASSERT_EQ(window->loadBoard(viewer_test::scratchFile("intro.xml").c_str()), 0);
  // The stopped read may still finish its files in hand; it ends before the
  // test process (whose window lives on) does, as the program's exit handler sees to.
  window->board->stopReading();
}

}  // namespace
