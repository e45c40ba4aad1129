// Frame benchmark: the large generated board (with models for its packages)
// in a 600 by 600 window, drawn as the viewer draws it.
//
//   tarvik_frame_bench BOARD.xml ASSETS_DIR [ROUNDS]
//
// Measures the load of the board, the first frame (models loaded, drawn
// directly as the window's first frame is; first-frame-vs-load is load plus first frame against the load
// alone, CPU time), the steady frame
// (BoardDocument::draw under the start-up camera), a frame with a pick pass,
// the pick on its own (generated-pick-ms), and as the floor one display list
// holding the whole board (compiled after
// the first frame) replayed. window-peak-memory-mb is the process's peak
// resident memory after the load and the first two frames, before the floor's
// list doubles what the board holds. Samples of the three repeated kinds are
// interleaved so that load on the machine hits them alike; the medians of
// their process CPU times are compared (wall times are shown as well).
#include <GL/gl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchModels.h"
#include "FrameSetup.h"
#include "FrameTimer.h"
#include "ProcessMemory.h"
#include "drawing/BoardDocument.h"
#include "render/FrameRenderer.h"
#include "render/PickWalk.h"
#include "scene/RenderSettings.h"

namespace {

constexpr int kWindowSize = 600;

// The samples of one kind of frame.
struct Samples {
  std::vector<double> cpu, wall;
  void add(const FrameTime& t) {
    cpu.push_back(t.cpuMs);
    wall.push_back(t.wallMs);
  }
  void print(const char* name) const {
    std::printf("%s: %.0f ms cpu, %.0f ms wall (medians)\n", name, median(cpu), median(wall));
  }
};

std::string absolutePath(const char* path) {
  char resolved[PATH_MAX];
  return realpath(path, resolved) ? std::string(resolved) : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s BOARD.xml ASSETS_DIR [ROUNDS]\n", argv[0]);
    return 2;
  }
  const std::string boardPath = absolutePath(argv[1]);
  const std::string assets = absolutePath(argv[2]);
  const int rounds = argc == 4 ? std::atoi(argv[3]) : 5;
  if (boardPath.empty() || assets.empty() || rounds < 1) {
    std::fprintf(stderr, "board file or assets directory not found\n");
    return 1;
  }
  if (!openBenchWindow(kWindowSize, kWindowSize)) {
    std::fprintf(stderr, "cannot open a window\n");
    return 1;
  }
  FrameRenderer renderer;
  renderer.initGL();
  renderer.resize(kWindowSize, kWindowSize);
  renderSettings.setDefaults();
  const Camera startView;  // the viewer's start-up view

  const std::string dir = prepareModelDirectory(assets);
  if (dir.empty()) {
    std::fprintf(stderr, "cannot prepare the model directory\n");
    return 1;
  }
  BoardDocument document(dir);  // the models come from the scratch directory
  document.DirectFirstDraw = true;  // as the window draws its first frame
  int status = 1;
  do {
    int loaded = -1;
    const FrameTime load = timeFrame([&] { loaded = document.load(boardPath.c_str()); });
    if (loaded != 0 || !document.Reader->Root || !document.Reader->Root->Board) {
      std::fprintf(stderr, "cannot load %s\n", boardPath.c_str());
      break;
    }
    const int models = writePackageModels(*document.Reader->Root->Board, assets, dir);
    if (models < 0) {
      std::fprintf(stderr, "cannot write package models\n");
      break;
    }
    auto frame = [&] {
      renderer.beginFrame(startView, renderSettings);
      renderer.drawBoard(&document);
    };
    const FrameTime first = timeFrame(frame);
    const FrameTime second = timeFrame(frame);  // the window's second frame: it compiles the lists
    const double windowPeak = peakResidentMiB();

    const GLuint whole = glGenLists(1);
    glNewList(whole, GL_COMPILE);
    document.draw();
    glEndList();
    auto oneListFrame = [&] {
      renderer.beginFrame(startView, renderSettings);
      glPushMatrix();
      glCallList(whole);
      glPopMatrix();
    };
    uint32_t picked = 0;
    auto pickFrame = [&] {
      frame();
      if (!renderer.pick(&document, kWindowSize / 2, kWindowSize / 2, picked)) picked = 0;
    };

    timeFrame(oneListFrame);  // warm-up of every path
    timeFrame(pickFrame);
    Samples steady, oneList, pick, pickAlone;
    uint32_t pickedAlone = 0;
    for (int r = 0; r < rounds; ++r) {
      steady.add(timeFrame(frame));
      oneList.add(timeFrame(oneListFrame));
      pick.add(timeFrame(pickFrame));
      // The pick on its own, after the frame it looks into.
      pickAlone.add(timeFrame([&] {
        if (!renderer.pick(&document, kWindowSize / 3, kWindowSize / 2, pickedAlone)) pickedAlone = 0;
      }));
    }
    glDeleteLists(whole, 1);
    const double o = median(oneList.cpu);
    if (o <= 0) break;
    std::printf("frame: %u elements, %d package models, %d rounds, pick name at the centre %u\n",
                document.Reader->Root->Board->Elements.count(), models, rounds, picked);
    std::printf("load: %.0f ms cpu, %.0f ms wall\n", load.cpuMs, load.wallMs);
    std::printf("first-frame: %.0f ms cpu, %.0f ms wall\n", first.cpuMs, first.wallMs);
    std::printf("second-frame: %.0f ms cpu, %.0f ms wall\n", second.cpuMs, second.wallMs);
    if (load.cpuMs > 0) std::printf("first-frame-vs-load: %.2f\n", (load.cpuMs + first.cpuMs) / load.cpuMs);
    steady.print("steady-frame");
    pick.print("pick-frame");
    oneList.print("one-list-frame");
    // The selection pass at the same point finds the same element.
    frame();
    std::vector<uint32_t> buffer;
    const int hits = renderer.pickPass(&document, kWindowSize / 3, kWindowSize / 2, buffer);
    uint32_t selected = 0;
    if (!nearestHitName(buffer.data(), static_cast<int>(buffer.size()), hits, selected)) selected = 0;
    std::printf("pick at a third of the width: %u, the selection pass's %u\n", pickedAlone, selected);
    std::printf("generated-pick-ms: %.3f\n", median(pickAlone.cpu));
    std::printf("window-peak-memory-mb: %.0f\n", windowPeak);
    std::printf("steady-frame-vs-one-list: %.2f\n", median(steady.cpu) / o);
    std::printf("pick-frame-vs-one-list: %.2f\n", median(pick.cpu) / o);
    status = 0;
  } while (false);
  removeModelDirectory(dir);
  return status;
}
