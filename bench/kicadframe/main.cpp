// Frame benchmark of a real KiCad board (the largest demo board) with a
// generated model for every model path its footprints name, at 1600 by 900:
//
//   tarvik_kicad_frame_bench BOARD.kicad_pcb TARVIK3D [ROUNDS]
//
// The models are written into a scratch folder that the board's model search
// tries first, and the machine's model libraries are left out, so the figures
// do not depend on what is installed. Prints (medians of process CPU times,
// the machine's load hits them less than wall times):
//   orbit-frame-ms: T        one further frame of a turn about the board
//                            (moving: small parts may be drawn simplified)
//   orbit-rest-frame-ms: T   the same frame at rest, every part in full
//   orbit-frame-vs-floor: R  the same against drawing the board's triangles,
//                            as many and in the same place, from one prebuilt
//                            vertex array (the floor)
//   pick-ms: T               finding the part under the pointer, over a table
//                            of pointer positions
//   top-bottom-render-s: T   TARVIK3D --render of the top and bottom views in
//                            one process, as a script runs it (wall time)
#include <GL/gl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FootprintModels.h"
#include "FrameSetup.h"
#include "FrameTimer.h"
#include "board/CXMLBoard.h"
#include "board/CXMLWorld.h"
#include "drawing/BoardBody.h"
#include "drawing/BoardDocument.h"
#include "drawing/BoardScene.h"
#include "render/FrameRenderer.h"
#include "scene/RenderSettings.h"
#include "scene/SceneMesh.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;
constexpr int kTurnFrames = 13;  // frames of one turn

std::string absolutePath(const char* path) {
  char resolved[PATH_MAX];
  return realpath(path, resolved) ? std::string(resolved) : std::string();
}

double nowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The board seen from above at an angle, turned k / kTurnFrames about its normal.
Camera orbitCamera(int k) {
  Camera camera;
  camera.rotation = Vector3(-50, 0, 360.0 * k / kTurnFrames);
  return camera;
}

// The board's triangles in one interleaved array (position, normal, colour),
// in board millimetres.
struct FloorArray {
  std::vector<float> data;  // 10 floats a vertex
  GLsizei vertices = 0;
};

FloorArray floorArray(const SceneMesh& mesh) {
  FloorArray floor;
  for (const MeshGroup& group : mesh.groups)
    for (const MeshVertex& v : group.triangles) {
      floor.data.insert(floor.data.end(), v.position, v.position + 3);
      floor.data.insert(floor.data.end(), v.normal, v.normal + 3);
      floor.data.insert(floor.data.end(), v.colour, v.colour + 4);
    }
  floor.vertices = static_cast<GLsizei>(floor.data.size() / 10);
  return floor;
}

// Runs program with arguments in folder without a display; wall seconds, or
// a negative value when it failed.
double runHeadless(const std::string& folder, std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  const double start = nowMs();
  const pid_t child = fork();
  if (child == 0) {
    unsetenv("DISPLAY");
    if (chdir(folder.c_str()) != 0) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return (nowMs() - start) / 1e3;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s BOARD.kicad_pcb TARVIK3D [ROUNDS]\n", argv[0]);
    return 2;
  }
  const std::string boardPath = absolutePath(argv[1]);
  const std::string tarvik = absolutePath(argv[2]);
  const int rounds = argc == 4 ? std::atoi(argv[3]) : 2;
  if (boardPath.empty() || tarvik.empty() || rounds < 1) {
    std::fprintf(stderr, "board file or program not found\n");
    return 1;
  }
  std::ifstream in(boardPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  char scratch[] = "/tmp/tarvik-kicad-frame-XXXXXX";
  if (!mkdtemp(scratch)) {
    std::fprintf(stderr, "cannot make a scratch folder\n");
    return 1;
  }
  const std::string folder = scratch;
  const GeneratedModels models = writeFootprintModels(text.str(), folder);
  int status = 1;
  do {
    if (models.files <= 0) {
      std::fprintf(stderr, "no models written for %s\n", boardPath.c_str());
      break;
    }
    if (!openBenchWindow(kWidth, kHeight)) {
      std::fprintf(stderr, "cannot open a window\n");
      break;
    }
    FrameRenderer renderer;
    renderer.initGL();
    renderer.resize(kWidth, kHeight);
    renderSettings.setDefaults();

    BoardDocument document;
    document.ModelFolders.First = {folder};
    document.ModelFolders.System = false;
    document.DirectFirstDraw = true;  // as the window draws its first frame
    const FrameTime load = timeFrame([&] { document.load(boardPath.c_str()); });
    if (!document.Reader->Root || !document.Reader->Root->Board) {
      std::fprintf(stderr, "cannot load %s: %s\n", boardPath.c_str(), document.LastError.c_str());
      break;
    }
    CXMLBoard& board = *document.Reader->Root->Board;
    const FrameTime first = timeFrame([&] {
      renderer.beginFrame(orbitCamera(0), renderSettings);
      renderer.drawBoard(&document);
    });

    const FloorArray floor = floorArray(boardMesh(board));
    const BoardCentring centring = boardCentring(board);
    auto floorFrame = [&](int k) {
      renderer.beginFrame(orbitCamera(k), renderSettings);
      glPushMatrix();
      glTranslated(centring.x, centring.y, 0);
      glScaled(0.01, 0.01, 0.01);  // millimetres to scene units
      glEnableClientState(GL_VERTEX_ARRAY);
      glEnableClientState(GL_NORMAL_ARRAY);
      glEnableClientState(GL_COLOR_ARRAY);
      glVertexPointer(3, GL_FLOAT, 10 * sizeof(float), floor.data.data());
      glNormalPointer(GL_FLOAT, 10 * sizeof(float), floor.data.data() + 3);
      glColorPointer(4, GL_FLOAT, 10 * sizeof(float), floor.data.data() + 6);
      glDrawArrays(GL_TRIANGLES, 0, floor.vertices);
      glDisableClientState(GL_VERTEX_ARRAY);
      glDisableClientState(GL_NORMAL_ARRAY);
      glDisableClientState(GL_COLOR_ARRAY);
      glPopMatrix();
    };
    // A frame of the turn: the camera moves, so small parts may drop detail;
    // at rest, the same frame in full detail.
    auto orbitFrame = [&](int k, bool moving) {
      renderer.beginFrame(orbitCamera(k), renderSettings);
      renderer.drawBoard(&document, moving);
    };
    timeFrame([&] { floorFrame(0); });  // warm-up
    timeFrame([&] { orbitFrame(0, true); });
    std::vector<double> orbit, rest, flat;
    for (int r = 0; r < rounds; ++r)
      for (int k = 1; k < kTurnFrames; ++k) {
        orbit.push_back(timeFrame([&] { orbitFrame(k, true); }).cpuMs);
        rest.push_back(timeFrame([&] { orbitFrame(k, false); }).cpuMs);
        flat.push_back(timeFrame([&] { floorFrame(k); }).cpuMs);
      }

    // Picks over a grid of pointer positions, after a frame as the window does.
    orbitFrame(0, false);
    glFinish();
    std::vector<double> picks;
    int hits = 0;
    uint32_t name = 0;
    const FrameTime firstPick = timeFrame([&] { renderer.pick(&document, kWidth / 2, kHeight / 2, name); });
    for (int r = 0; r < rounds; ++r)
      for (int i = 1; i < 8; ++i)
        for (int j = 1; j < 6; ++j) {
          const FrameTime t = timeFrame([&] {
            if (renderer.pick(&document, kWidth * i / 8, kHeight * j / 6, name)) ++hits;
          });
          picks.push_back(t.cpuMs);
        }

    std::vector<double> renders;
    bool rendered = true;
    for (int r = 0; r < rounds && rendered; ++r) {
      const double s = runHeadless(folder, {tarvik, "--render", "views.png", "--views", "top,bottom", "--width",
                                            std::to_string(kWidth), "--height", std::to_string(kHeight), "--models",
                                            folder, "--no-system-models", "--no-cache", boardPath});
      rendered = s >= 0;
      renders.push_back(s);
    }
    if (!rendered) {
      std::fprintf(stderr, "tarvik3d --render failed\n");
      break;
    }
    const double floorMs = median(flat);
    std::printf("kicad-frame: %s, %u parts, %d generated models (%ld triangles), %d triangles drawn, %d rounds\n",
                boardPath.c_str(), board.Elements.count(), models.files, models.triangles, floor.vertices / 3, rounds);
    std::printf("kicad-load: %.0f ms cpu, %.0f ms wall\n", load.cpuMs, load.wallMs);
    std::printf("kicad-first-frame: %.0f ms cpu, %.0f ms wall\n", first.cpuMs, first.wallMs);
    std::printf("floor-frame-ms: %.1f\n", floorMs);
    std::printf("first-pick-ms: %.2f\n", firstPick.cpuMs);
    std::printf("pick-hits: %d of %zu\n", hits, picks.size());
    std::printf("orbit-frame-ms: %.1f\n", median(orbit));
    std::printf("orbit-frame-vs-floor: %.2f\n", floorMs > 0 ? median(orbit) / floorMs : 0.0);
    std::printf("orbit-rest-frame-ms: %.1f\n", median(rest));
    std::printf("pick-ms: %.3f\n", median(picks));
    std::printf("top-bottom-render-s: %.2f\n", median(renders));
    status = 0;
  } while (false);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return status;
}
