// KiCad import benchmark: the time sfsexp needs to parse a board's bytes
// into its tree against our whole import of the same bytes (read and mapped
// onto the board objects), on the largest
// demo board and on a generated board of at least 30 MB. Prints the lower
// of the two ratios as "kicad-import-vs-sfsexp: R".
//
//   tarvik_kicad_bench [DEMO.kicad_pcb] [benchmark options]
#include <benchmark/benchmark.h>
#include <sexp.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KicadBoardText.h"
#include "RatioReporter.h"
#include "board/CXMLWorld.h"
#include "board/KicadBoardImport.h"

namespace {

void runSfsexp(benchmark::State& state, const std::string* text) {
  std::vector<char> bytes(text->begin(), text->end());
  for (auto _ : state) {
    sexp_t* tree = parse_sexp(bytes.data(), bytes.size());
    if (!tree) state.SkipWithError("sfsexp rejected the board");
    state.PauseTiming();
    if (tree) destroy_sexp(tree);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text->size()));
}

// The whole import: tokens, board data, the board objects and their extras
// (pad outlines, zones and silkscreen triangulated).
void runImport(benchmark::State& state, const std::string* text) {
  for (auto _ : state) {
    std::string why;
    CXMLWorld* world = importKicadBoard(*text, why);
    if (!world) state.SkipWithError(why.c_str());
    state.PauseTiming();
    delete world;
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text->size()));
}

std::string slurp(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const char* demo = argc > 1 ? argv[1] : "/usr/share/kicad/demos/video/video.kicad_pcb";
  const std::string demoText = slurp(demo);
  if (demoText.empty()) {
    std::fprintf(stderr, "%s: cannot read the demo board\n", demo);
    return 1;
  }
  const std::string generated = generateKicadBoard(30u * 1000 * 1000);
  std::printf("kicad-bench-inputs: %s %.1f MB, generated %.1f MB\n", demo, demoText.size() / 1e6,
              generated.size() / 1e6);
  std::fflush(stdout);
  benchmark::RegisterBenchmark("kicad-demo/sfsexp", runSfsexp, &demoText)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("kicad-demo/import", runImport, &demoText)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("kicad-large/sfsexp", runSfsexp, &generated)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("kicad-large/import", runImport, &generated)->Unit(benchmark::kMillisecond);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double demoRatio = reporter.ratio("kicad-demo/import", "kicad-demo/sfsexp");
  const double largeRatio = reporter.ratio("kicad-large/import", "kicad-large/sfsexp");
  if (demoRatio <= 0 || largeRatio <= 0) {
    std::fprintf(stderr, "a KiCad benchmark did not run\n");
    return 1;
  }
  std::printf("kicad-import-vs-sfsexp-demo: %.2f\n", demoRatio);
  std::printf("kicad-import-vs-sfsexp-large: %.2f\n", largeRatio);
  std::printf("kicad-import-vs-sfsexp: %.2f\n", std::min(demoRatio, largeRatio));
  return 0;
}
