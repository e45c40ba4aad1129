// Part models read in the background: they arrive with their count, a broken
// file stops nothing else, and a cancelled read stops starting files and
// hands nothing over.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "board/BoardOpening.h"
#include "board/CXMLBoard.h"
#include "board/CXMLWorld.h"
#include "board/PartModelReading.h"
#include "kicad/KicadModelFiles.h"
#include "loading/ModelLoader.h"
#include "testing/ScratchDirectory.h"

namespace {

using testing_support::ScratchDirectory;
using testing_support::writeFile;

// A VRML model of `triangles` triangles in a strip.
std::string stripModel(int triangles) {
  std::string points, indices;
  for (int i = 0; i < triangles + 2; ++i)
    points += std::to_string(i) + " " + std::to_string(i % 2) + " 0, ";
  for (int i = 0; i < triangles; ++i)
    indices += std::to_string(i) + " " + std::to_string(i + 1) + " " + std::to_string(i + 2) + " -1 ";
  return "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [" + points +
         "] } coordIndex [" + indices + "] } }\n";
}

// A board of one footprint a model entry, each naming "${KIPRJMOD}/<entry>".
std::string boardWith(const std::vector<std::string>& entries) {
  std::string text = "(kicad_pcb (version 20241229)\n"
                     "(gr_rect (start -5 -5) (end 200 5) (layer \"Edge.Cuts\") (width 0.1))\n";
  for (size_t i = 0; i < entries.size(); ++i)
    text += "(footprint \"L:P" + std::to_string(i) + "\" (at " + std::to_string(i % 200) +
            " 0) (fp_rect (start -0.4 -0.4) (end 0.4 0.4) (layer \"F.Fab\") (width 0.1)) (model \"${KIPRJMOD}/" +
            entries[i] + "\"))\n";
  return text + ")\n";
}

kicad::ModelFolders onlyTheBoardsFolder() {
  kicad::ModelFolders folders;
  folders.System = false;
  return folders;
}

// The board in file, opened with its models left for later.
OpenedBoard openLater(const std::string& file) {
  ModelReading later;
  later.Later = true;
  return openBoard(file, onlyTheBoardsFolder(), later);
}

TEST(ModelLoader, ModelsArriveCountedAndABrokenFileStopsNothingElse) {
  ScratchDirectory scratch{"tarvik-loader"};
  ASSERT_TRUE(scratch.ok());
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(writeFile(scratch.file("m" + std::to_string(i) + ".wrl"), stripModel(i + 1)));
  ASSERT_TRUE(writeFile(scratch.file("bad.wrl"), "#VRML V2.0 utf8\nShape {\n"));
  const std::string file = scratch.file("b.kicad_pcb");
  // The last part shares the first one's file: five files to read.
  ASSERT_TRUE(writeFile(file, boardWith({"m0.wrl", "m1.wrl", "m2.wrl", "m3.wrl", "bad.wrl", "m0.wrl"})));

  OpenedBoard opened = openLater(file);
  ASSERT_TRUE(opened.whole()) << opened.Problem;
  ASSERT_NE(opened.ModelsToRead, nullptr);
  CXMLBoard& board = *opened.World->Board;
  ASSERT_NE(board.Extras, nullptr);
  EXPECT_TRUE(board.Extras->ModelsPending);
  EXPECT_TRUE(board.Extras->Models.empty()) << "nothing is read before the loader runs";

  ModelLoader loader(board.Model, opened.ModelsToRead);
  ASSERT_TRUE(loader.wait(60000));
  EXPECT_EQ(loader.done(), 5u);
  EXPECT_EQ(loader.total(), 5u);
  PartModels models = loader.take();
  ASSERT_TRUE(models.Complete);
  ASSERT_EQ(models.Models.size(), 6u);
  const size_t triangles[] = {1, 2, 3, 4, 0, 1};  // 0: no model
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(models.Models[i].size(), triangles[i] ? 1u : 0u);
    if (triangles[i]) {
      EXPECT_EQ(models.Models[i][0].Mesh->triangleCount(), triangles[i]);
    }
  }
  EXPECT_EQ(models.Models[0][0].Mesh, models.Models[5][0].Mesh) << "one file is read once";
  ASSERT_EQ(models.Missing.size(), 1u);
  EXPECT_EQ(models.Missing[0].Entry, "${KIPRJMOD}/bad.wrl");
  EXPECT_EQ(models.Missing[0].Type, kicad::ModelProblem::Unreadable);
  EXPECT_NE(models.Missing[0].Reason.find(scratch.file("bad.wrl") + ": line "), std::string::npos)
      << models.Missing[0].Reason;
  EXPECT_FALSE(loader.take().Complete) << "handed over once";

  attachPartModels(std::move(models), *board.Extras);
  EXPECT_FALSE(board.Extras->ModelsPending);
  EXPECT_EQ(board.Extras->Models.size(), 6u);
  EXPECT_EQ(board.Extras->MissingModels.size(), 1u);
}

TEST(ModelLoader, ProgressCountsUpAndACancelStartsNoFurtherFile) {
  ScratchDirectory scratch{"tarvik-loader"};
  ASSERT_TRUE(scratch.ok());
  std::vector<std::string> files;
  for (int i = 0; i < 40; ++i) {
    files.push_back(scratch.file("f" + std::to_string(i) + ".wrl"));
    ASSERT_TRUE(writeFile(files.back(), stripModel(50)));
  }
  std::atomic<bool> cancel{false};
  std::vector<std::pair<size_t, size_t>> heard;
  kicad::ReadWatch watch;
  watch.Cancel = &cancel;
  watch.Progress = [&](size_t done, size_t total) {
    heard.emplace_back(done, total);
    if (done >= 3) cancel = true;
  };
  kicad::ModelFiles read;
  read.readAll(files, watch);
  ASSERT_GE(heard.size(), 4u);
  for (size_t i = 0; i < heard.size(); ++i) {
    EXPECT_EQ(heard[i].first, i) << "one call a file, in order, from 0";
    EXPECT_EQ(heard[i].second, 40u);
  }
  // Each reading thread may finish the file it had started.
  const size_t threads = std::max(1u, std::thread::hardware_concurrency());
  EXPECT_LE(heard.back().first, 3 + threads - 1);
  EXPECT_EQ(read.filesRead(), heard.back().first) << "files not read are not marked read";

  // Without a cancel every file is read, and the count ends at the total.
  heard.clear();
  kicad::ReadWatch counting;
  counting.Progress = [&](size_t done, size_t total) { heard.emplace_back(done, total); };
  kicad::ModelFiles all;
  all.readAll(files, counting);
  ASSERT_EQ(heard.size(), 41u);
  EXPECT_EQ(heard.back(), std::make_pair(size_t{40}, size_t{40}));
  EXPECT_EQ(all.filesRead(), 40u);
}

TEST(ModelLoader, ACancelledReadEndsPromptlyAndHandsNothingOver) {
  ScratchDirectory scratch{"tarvik-loader"};
  ASSERT_TRUE(scratch.ok());
  // Enough to keep the reader busy for seconds.
  std::vector<std::string> entries;
  const std::string model = stripModel(3000);
  for (int i = 0; i < 300; ++i) {
    entries.push_back("s" + std::to_string(i) + ".wrl");
    ASSERT_TRUE(writeFile(scratch.file(entries.back()), model));
  }
  const std::string file = scratch.file("slow.kicad_pcb");
  ASSERT_TRUE(writeFile(file, boardWith(entries)));
  OpenedBoard opened = openLater(file);
  ASSERT_TRUE(opened.whole()) << opened.Problem;

  ModelLoader loader(opened.World->Board->Model, opened.ModelsToRead);
  loader.cancel();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(loader.wait(20000));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(loader.done(), 300u);
  EXPECT_LT(seconds, 5.0);
  EXPECT_TRUE(loader.cancelled());
  EXPECT_FALSE(loader.take().Complete);

  // Dropped while it reads: the destructor stops and waits for it.
  { ModelLoader dropped(opened.World->Board->Model, opened.ModelsToRead); }
}

}  // namespace
