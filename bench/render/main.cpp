// Headless render benchmark on the large generated board (with models for its
// packages), 1600 by 900 pixels:
//
//   tarvik_render_bench BOARD.xml ASSETS_DIR TARVIK3D [ROUNDS]
//
// Runs TARVIK3D --render as a script would (its own process, DISPLAY unset):
// the top and bottom views in one run, and one view alone. The window side is
// loading the board and the models of its elements (which the headless run
// reads too) plus one steady frame of it in a window of the same size, drawn
// by the same frame renderer. Prints medians:
//   render-large-board-ms: T        (top and bottom, one process, wall time)
//   render-vs-window-frame: R       (one view / (load + steady window frame), CPU
//                                    time of the process and its render threads,
//                                    which unlike wall time does not grow with
//                                    the load other programs put on the machine)
//   render-vs-window-frame-wall: R  (the same in wall time)
//   render-peak-memory-mb: M        (largest resident size of the render runs)
#include <GL/gl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchModels.h"
#include "FrameSetup.h"
#include "FrameTimer.h"
#include "board/CXMLElement.h"
#include "board/CXMLWorld.h"
#include "drawing/BoardDocument.h"
#include "models/ModelLibrary.h"
#include "render/FrameRenderer.h"
#include "scene/RenderSettings.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

std::string absolutePath(const char* path) {
  char resolved[PATH_MAX];
  return realpath(path, resolved) ? std::string(resolved) : std::string();
}

double nowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Run {
  bool ok = false;
  double wallMs = 0;
  double cpuMs = 0;  // user and system time of the process and its threads
  long peakKb = 0;
};

double cpuNowMs() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Starts the program with arguments in folder (where it finds its models and
// writes its pictures), without a display.
Run runHeadless(const std::string& folder, const std::vector<std::string>& arguments) {
  std::vector<std::string> args = arguments;
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  Run run;
  const double start = nowMs();
  pid_t child = fork();
  if (child == 0) {
    unsetenv("DISPLAY");
    if (chdir(folder.c_str()) != 0) _exit(126);
    if (!std::freopen("/dev/null", "w", stderr)) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (child > 0 && wait4(child, &status, 0, &usage) == child) {
    run.wallMs = nowMs() - start;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakKb = usage.ru_maxrss;
    run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  }
  return run;
}

// Reads the model of every element's package, as the first frame does.
void readModels(CXMLWorld& world) {
  for (const CXMLElement* element : world.Board->Elements)
    if (element->Package) world.Library->modelFor(element->Package->Name);
}

// Writes the package models of the board into dir from a child process: a
// board loaded in this process would stay in its memory, and the peak size of
// a program started from here counts its parent's size up to the exec.
bool writeModelsApart(const std::string& boardPath, const std::string& assets, const std::string& dir) {
  const pid_t child = fork();
  if (child == 0) {
    BoardDocument document(dir);
    const bool ok = document.load(boardPath.c_str()) == 0 && document.Reader->Root && document.Reader->Root->Board &&
                    writePackageModels(*document.Reader->Root->Board, assets, dir) >= 0;
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "usage: %s BOARD.xml ASSETS_DIR TARVIK3D [ROUNDS]\n", argv[0]);
    return 2;
  }
  const std::string boardPath = absolutePath(argv[1]);
  const std::string assets = absolutePath(argv[2]);
  const std::string tarvik = absolutePath(argv[3]);
  const int rounds = argc == 5 ? std::atoi(argv[4]) : 3;
  if (boardPath.empty() || assets.empty() || tarvik.empty() || rounds < 1) {
    std::fprintf(stderr, "board file, assets directory or tarvik3d not found\n");
    return 1;
  }
  const std::string dir = prepareModelDirectory(assets);
  if (dir.empty()) {
    std::fprintf(stderr, "cannot prepare the model directory\n");
    return 1;
  }
  int status = 1;
  do {
    if (!writeModelsApart(boardPath, assets, dir)) {
      std::fprintf(stderr, "cannot load %s or write its models\n", boardPath.c_str());
      break;
    }
    // The headless side first, in the model directory, while this process is
    // small (see writeModelsApart).
    const std::string size[] = {"--width", std::to_string(kWidth), "--height", std::to_string(kHeight)};
    std::vector<double> both, one, oneCpu;
    long peakKb = 0;
    bool rendered = true;
    for (int r = 0; r < rounds && rendered; ++r) {
      Run views = runHeadless(dir, {tarvik, "--render", "views.png", "--views", "top,bottom", size[0], size[1], size[2],
                               size[3], boardPath});
      Run single = runHeadless(dir, {tarvik, "--render", "one.png", size[0], size[1], size[2], size[3], boardPath});
      rendered = views.ok && single.ok;
      both.push_back(views.wallMs);
      one.push_back(single.wallMs);
      oneCpu.push_back(single.cpuMs);
      peakKb = std::max({peakKb, views.peakKb, single.peakKb});
    }
    if (!rendered) {
      std::fprintf(stderr, "tarvik3d --render failed\n");
      break;
    }

    if (!openBenchWindow(kWidth, kHeight)) {
      std::fprintf(stderr, "cannot open a window\n");
      break;
    }
    // The window side: load with the models the first frame reads (the
    // headless run reads them too), the first frame (lists built), then the
    // steady frames.
    FrameRenderer renderer;
    renderer.initGL();
    renderer.resize(kWidth, kHeight);
    renderSettings.setDefaults();
    const Camera startView;
    std::vector<double> loads, steadies, loadsCpu, steadiesCpu;
    bool loaded = true;
    for (int r = 0; r < rounds && loaded; ++r) {
      BoardDocument document(dir);  // the models come from the scratch directory
      const double start = nowMs(), startCpu = cpuNowMs();
      loaded = document.load(boardPath.c_str()) == 0 && document.Reader->Root && document.Reader->Root->Board &&
               document.Reader->Root->Library;
      if (loaded) readModels(*document.Reader->Root);
      loads.push_back(nowMs() - start);
      loadsCpu.push_back(cpuNowMs() - startCpu);
      if (!loaded) break;
      auto frame = [&] {
        renderer.beginFrame(startView, renderSettings);
        renderer.drawBoard(&document);
      };
      timeFrame(frame);  // the first frame
      timeFrame(frame);
      const FrameTime steady = timeFrame(frame);
      steadies.push_back(steady.wallMs);
      steadiesCpu.push_back(steady.cpuMs);
    }
    if (!loaded) {
      std::fprintf(stderr, "cannot load %s\n", boardPath.c_str());
      break;
    }

    const double load = median(loads), steady = median(steadies), single = median(one);
    const double loadCpu = median(loadsCpu), steadyCpu = median(steadiesCpu), singleCpu = median(oneCpu);
    std::printf("render: %dx%d, %d rounds; load %.0f ms (%.0f cpu), steady window frame %.0f ms (%.0f cpu), "
                "one view headless %.0f ms (%.0f cpu)\n",
                kWidth, kHeight, rounds, load, loadCpu, steady, steadyCpu, single, singleCpu);
    std::printf("render-large-board-ms: %.0f\n", median(both));
    std::printf("render-peak-memory-mb: %.0f\n", peakKb / 1024.0);
    std::printf("render-vs-window-frame-wall: %.2f\n", single / (load + steady));
    std::printf("render-vs-window-frame: %.2f\n", singleCpu / (loadCpu + steadyCpu));
    status = 0;
  } while (false);
  removeModelDirectory(dir);
  return status;
}
