// STEP model benchmark: generates a board whose parts use 24 distinct STEP
// models (connector-like assemblies of a body and round pins, made with
// OpenCASCADE), then times the model part of opening it (finding, reading
// and triangulating every model, on all cores) with an empty model cache and
// again with the cache the first open filled. Prints
//   step-second-open-vs-first: R   (second open's model time / the first's; the median of three rounds)
//   step-models-per-second: M      (distinct models a second in the first open)
//
//   tarvik_step_bench [WORK_FOLDER]   (default: the working folder)
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "StepFixtures.h"
#include "board/BoardExtras.h"
#include "board/KicadBoardImport.h"
#include "kicad/KicadBoardReader.h"
#include "kicad/KicadModelFiles.h"

namespace {

constexpr int Models = 24;
constexpr int Rounds = 3;

// A connector-like model: a body with 2..13 pins in a row, placed as an
// assembly; sizes differ from model to model so every file is distinct.
bool writeModel(const std::string& file, int index) {
  using step_fixtures::Part;
  const int pins = 2 + index % 12;
  const double pitch = 1.0 + 0.27 * (index % 5);
  Part body;
  body.Size[0] = pins * pitch + 1, body.Size[1] = 3 + 0.1 * index, body.Size[2] = 2 + 0.05 * index;
  body.Coloured = true;
  body.Colour = {0.1, 0.1, 0.1 + 0.02 * index};
  body.TopColoured = true;
  body.TopColour = {0.9, 0.9, 0.9};
  Part pin;
  pin.Shape = Part::Cylinder;
  pin.Size[0] = 0.3 + 0.01 * index, pin.Size[1] = 3;
  pin.Coloured = true;
  pin.Colour = {0.85, 0.7, 0.3};
  std::vector<step_fixtures::Placed> placed{{0, {0, 0, 0}, 0}};
  for (int p = 0; p < pins; ++p) placed.push_back({1, {0.5 + pitch * (p + 0.5), 1.5, -2.5}, 0});
  std::string why;
  if (step_fixtures::writeStep(file, {body, pin}, placed, why)) return true;
  std::fprintf(stderr, "tarvik_step_bench: cannot write %s: %s\n", file.c_str(), why.c_str());
  return false;
}

// The board: every model used by two footprints.
std::string boardText() {
  std::string text = "(kicad_pcb (version 20221018) (generator bench)\n"
                     "  (layers (0 \"F.Cu\" signal) (31 \"B.Cu\" signal) (44 \"Edge.Cuts\" user))\n"
                     "  (gr_rect (start 0 0) (end 200 120) (layer \"Edge.Cuts\") (width 0.1))\n";
  for (int i = 0; i < 2 * Models; ++i) {
    char footprint[512];
    std::snprintf(footprint, sizeof footprint,
                  "  (footprint \"Bench:J%d\" (layer \"F.Cu\") (at %d %d %d)\n"
                  "    (property \"Reference\" \"J%d\")\n"
                  "    (pad \"1\" smd rect (at 0 0) (size 1 1) (layers \"F.Cu\"))\n"
                  "    (model \"${KIPRJMOD}/models/part_%02d.step\" (offset (xyz 0 0 0)) (scale (xyz 1 1 1)) "
                  "(rotate (xyz 0 0 0))))\n",
                  i, 10 + (i % 8) * 24, 10 + (i / 8) * 18, (i % 4) * 90, i + 1, i % Models);
    text += footprint;
  }
  return text + ")\n";
}

bool writeText(const std::string& file, const std::string& text) {
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  return std::fclose(out) == 0 && ok;
}

void emptyFolder(const std::string& folder) {
  const std::string command = "rm -rf '" + folder + "'";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "tarvik_step_bench: cannot empty %s\n", folder.c_str());
}

// Seconds the model part of one open takes; false when a model is missing.
bool openModels(const pcb::Board& board, const kicad::ModelSearch& search, double& seconds, size_t& triangles) {
  BoardExtras extras;
  const auto start = std::chrono::steady_clock::now();
  attachPartModels(board, search, extras);
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  triangles = 0;
  size_t placed = 0;
  for (const auto& models : extras.Models)
    for (const PartModel& model : models) triangles += model.Mesh->triangleCount(), ++placed;
  if (placed == 2 * Models) return true;
  std::fprintf(stderr, "tarvik_step_bench: %zu of %d models placed, %zu entries missing\n", placed, 2 * Models,
               extras.MissingModels.size());
  return false;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::string work = std::string(argc > 1 ? argv[1] : ".") + "/step-bench";
  const std::string models = work + "/models", cache = work + "/cache";
  mkdir(work.c_str(), 0755);
  mkdir(models.c_str(), 0755);
  for (int i = 0; i < Models; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "/part_%02d.step", i);
    if (!writeModel(models + name, i)) return 1;
  }
  const std::string text = boardText();
  if (!writeText(work + "/board.kicad_pcb", text)) return 1;
  const kicad::ReadResult board = kicad::readBoard(text);
  if (!board.Ok) {
    std::fprintf(stderr, "tarvik_step_bench: the generated board does not read: %s\n", board.Message.c_str());
    return 1;
  }
  kicad::ModelSearch search;
  search.BoardFolder = work;
  search.System = false;  // the board's folder only: no KiCad variables, settings or libraries
  search.CacheFolder = cache;

  std::vector<double> first, second;
  size_t triangles = 0, cachedTriangles = 0;
  for (int round = 0; round < Rounds; ++round) {
    emptyFolder(cache);
    double a, b;
    if (!openModels(board.Data, search, a, triangles) || !openModels(board.Data, search, b, cachedTriangles))
      return 1;
    if (cachedTriangles != triangles) {
      std::fprintf(stderr, "tarvik_step_bench: the cache gave %zu triangles, reading %zu\n", cachedTriangles,
                   triangles);
      return 1;
    }
    std::printf("round %d: first open %.1f ms, second %.1f ms\n", round + 1, a * 1e3, b * 1e3);
    first.push_back(a);
    second.push_back(b);
  }
  emptyFolder(cache);
  const double firstTime = median(first), secondTime = median(second);
  std::printf("step-bench-board: %d distinct STEP models on %d parts, %zu triangles\n", Models, 2 * Models, triangles);
  std::printf("step-first-open-ms: %.1f\n", firstTime * 1e3);
  std::printf("step-second-open-ms: %.1f\n", secondTime * 1e3);
  std::printf("step-models-per-second: %.1f\n", Models / firstTime);
  std::printf("step-second-open-vs-first: %.3f\n", secondTime / firstTime);
  return 0;
}
