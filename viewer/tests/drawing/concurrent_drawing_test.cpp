// Two boards drawn at the same time on two threads, each into its own sink:
// every drawing keeps to the sink, settings and copper depths of its own
// context, however the two interleave.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "board/BoardExtras.h"
#include "board/BoardOpening.h"
#include "board/CXMLWorld.h"
#include "drawing/BoardScene.h"
#include "drawing/DrawContext.h"
#include "drawing/LookTriangles.h"
#include "scene/MeshSink.h"
#include "scene/RenderSettings.h"
#include "scene/SceneMesh.h"
#include "testing/ScratchDirectory.h"

namespace {

using testing_support::ScratchDirectory;

// A 3.2 mm two-layer board with one track on each side.
const char* const ThickBoard = R"((kicad_pcb (version 20221018) (generator pcbnew)
  (general (thickness 3.2))
  (layers (0 "F.Cu" signal) (31 "B.Cu" signal) (44 "Edge.Cuts" user))
  (gr_rect (start 0 0) (end 20 20) (layer "Edge.Cuts") (width 0.1))
  (segment (start 2 2) (end 8 2) (width 0.3) (layer "F.Cu"))
  (segment (start 2 6) (end 8 6) (width 0.3) (layer "B.Cu"))))";

// A 1.605 mm four-layer board whose stack-up puts the top of In1.Cu 0.235 mm deep.
const char* const FourLayers = R"((kicad_pcb (version 20221018) (generator pcbnew)
  (general (thickness 1.6))
  (layers (0 "F.Cu" signal) (1 "In1.Cu" power) (2 "In2.Cu" power) (31 "B.Cu" signal) (44 "Edge.Cuts" user))
  (setup (stackup
    (layer "F.Cu" (type "copper") (thickness 0.035))
    (layer "dielectric 1" (type "prepreg") (thickness 0.2))
    (layer "In1.Cu" (type "copper") (thickness 0.035))
    (layer "dielectric 2" (type "core") (thickness 1.065))
    (layer "In2.Cu" (type "copper") (thickness 0.035))
    (layer "dielectric 3" (type "prepreg") (thickness 0.2))
    (layer "B.Cu" (type "copper") (thickness 0.035))))
  (gr_rect (start 0 0) (end 30 10) (layer "Edge.Cuts") (width 0.1))
  (segment (start 2 2) (end 8 2) (width 0.3) (layer "In1.Cu"))
  (segment (start 2 4) (end 8 4) (width 0.3) (layer "B.Cu"))))";

// A mesh sink that calls a hook before the first vertex it takes, so that a
// test can hold one drawing part-way while the other one runs.
class HeldSink : public MeshSink {
 public:
  explicit HeldSink(std::function<void()> atFirstVertex) : atFirstVertex_(std::move(atFirstVertex)) {}
  void vertex(const SceneVertex& v) override {
    if (atFirstVertex_) {
      std::function<void()> hook = std::move(atFirstVertex_);
      atFirstVertex_ = nullptr;
      hook();
    }
    MeshSink::vertex(v);
  }

 private:
  std::function<void()> atFirstVertex_;
};

// Steps one thread waits for another to reach, with a time limit so that a
// fault shows as a failure rather than a hang.
class Steps {
 public:
  void reach(int step) {
    std::lock_guard<std::mutex> lock(mutex_);
    reached_ = std::max(reached_, step);
    changed_.notify_all();
  }
  bool await(int step) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return reached_ >= step; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int reached_ = 0;
};

// Same groups, in the same order, with bit-identical triangles, lines and points.
void expectSameMesh(const SceneMesh& got, const SceneMesh& want, const char* what) {
  ASSERT_EQ(got.groups.size(), want.groups.size()) << what;
  auto same = [](const std::vector<MeshVertex>& a, const std::vector<MeshVertex>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(MeshVertex)) == 0);
  };
  for (size_t i = 0; i < got.groups.size(); ++i) {
    const MeshGroup& g = got.groups[i];
    const MeshGroup& w = want.groups[i];
    EXPECT_EQ(g.group.kind, w.group.kind) << what << " group " << i;
    EXPECT_EQ(g.group.layer, w.group.layer) << what << " group " << i;
    EXPECT_TRUE(same(g.triangles, w.triangles)) << what << " group " << i;
    EXPECT_TRUE(same(g.lines, w.lines)) << what << " group " << i;
    EXPECT_TRUE(same(g.points, w.points)) << what << " group " << i;
  }
}

// Lowest z of a copper layer's triangles or edges, in millimetres.
float lowestCopper(const SceneMesh& mesh, int layer) {
  const MeshGroup* group = mesh.find(SceneGroupKind::Copper, layer);
  float low = 0;
  if (group) {
    for (const MeshVertex& v : group->triangles) low = std::min(low, v.position[2]);
    for (const MeshVertex& v : group->lines) low = std::min(low, v.position[2]);
  }
  return low;
}

TEST(ConcurrentDrawing, InterleavedBoardsEachKeepTheirSinkSettingsAndDepths) {
  ScratchDirectory scratch("tarvik-concurrent");
  ASSERT_TRUE(scratch.ok());
  ASSERT_TRUE(testing_support::writeFile(scratch.file("thick.kicad_pcb"), ThickBoard));
  ASSERT_TRUE(testing_support::writeFile(scratch.file("four.kicad_pcb"), FourLayers));
  OpenedBoard thick = openBoard(scratch.file("thick.kicad_pcb"));
  OpenedBoard four = openBoard(scratch.file("four.kicad_pcb"));
  ASSERT_TRUE(thick.whole()) << thick.Problem;
  ASSERT_TRUE(four.whole()) << four.Problem;
  CXMLBoard& thickBoard = *thick.World->Board;
  CXMLBoard& fourBoard = *four.World->Board;

  // The thick board shaded, the four-layer one as wireframe.
  RenderSettings shaded;
  RenderSettings wireframe;
  ASSERT_TRUE(wireframe.applyRenderMode(1));

  // Each drawn alone first.
  const SceneMesh thickAlone = boardMesh(thickBoard, shaded);
  const SceneMesh fourAlone = boardMesh(fourBoard, wireframe);
  ASSERT_FALSE(thickAlone.groups.empty());
  ASSERT_FALSE(fourAlone.groups.empty());

  // Then at once: the four-layer drawing starts and stops at its first vertex
  // until the thick one has started; the thick one then waits at its first
  // vertex until the four-layer drawing has finished. A drawing state shared
  // between threads would send the rest of the four-layer board into the
  // thick board's sink, or draw it at the thick board's depths.
  Steps steps;
  enum { FourStarted = 1, ThickStarted = 2, FourDone = 3 };
  bool fourWaited = false, thickWaited = false;
  HeldSink fourSink([&] {
    steps.reach(FourStarted);
    fourWaited = steps.await(ThickStarted);
  });
  HeldSink thickSink([&] {
    steps.reach(ThickStarted);
    thickWaited = steps.await(FourDone);
  });
  std::thread fourThread([&] {
    drawBoard(DrawContext(fourSink, wireframe), fourBoard);
    steps.reach(FourDone);
  });
  ASSERT_TRUE(steps.await(FourStarted));
  drawBoard(DrawContext(thickSink, shaded), thickBoard);
  fourThread.join();
  EXPECT_TRUE(fourWaited);
  EXPECT_TRUE(thickWaited);

  // drawBoard centres the board; boardMesh does not. Compared with the
  // same drawing done alone.
  HeldSink thickAgain(nullptr), fourAgain(nullptr);
  drawBoard(DrawContext(thickAgain, shaded), thickBoard);
  drawBoard(DrawContext(fourAgain, wireframe), fourBoard);
  expectSameMesh(thickSink.take(), thickAgain.take(), "thick board");
  expectSameMesh(fourSink.take(), fourAgain.take(), "four-layer board");

  // And each at its own depths: the thick board's bottom copper below 3.2 mm,
  // the four-layer board's inner layer where its stack-up puts it.
  EXPECT_LT(lowestCopper(thickAlone, 16), -3.2f);
  EXPECT_NEAR(lowestCopper(fourAlone, 2), -0.235f, 0.01f);
  EXPECT_GT(lowestCopper(fourAlone, 16), -1.7f);
}

// One board drawn on two threads at once: both find the same geometry, and
// the look and its triangles, made by whichever drawing comes first, are kept once.
TEST(ConcurrentDrawing, OneBoardOnTwoThreadsDrawsAlikeAndKeepsOneTriangulation) {
  ScratchDirectory scratch("tarvik-concurrent");
  ASSERT_TRUE(scratch.ok());
  ASSERT_TRUE(testing_support::writeFile(scratch.file("four.kicad_pcb"), FourLayers));
  OpenedBoard four = openBoard(scratch.file("four.kicad_pcb"));
  ASSERT_TRUE(four.whole()) << four.Problem;
  CXMLBoard& board = *four.World->Board;
  ASSERT_TRUE(board.Extras);
  ASSERT_FALSE(board.Extras->Look);
  const RenderSettings settings;

  Steps steps;
  SceneMesh other;
  std::thread second([&] {
    steps.reach(1);
    other = boardMesh(board, settings);
  });
  ASSERT_TRUE(steps.await(1));
  const SceneMesh first = boardMesh(board, settings);
  second.join();
  expectSameMesh(other, first, "second thread");
  ASSERT_TRUE(board.Extras->Look);
  const LookMesh* kept = board.Extras->Look.get();
  expectSameMesh(boardMesh(board, settings), first, "drawn again");
  EXPECT_EQ(board.Extras->Look.get(), kept);
}

}  // namespace
