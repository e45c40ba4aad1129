// Load benchmark: measures the board reader and the XGL reader against bare
// expat over the same files, and prints their throughput ratios.
//
//   tarvik_load_bench BOARD.xml MODEL [benchmark options]   MODEL without ".xgl"
//   tarvik_load_bench --peak-board BOARD.xml
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "LoadBenchmarks.h"
#include "PeakMemory.h"
#include "RatioReporter.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "--peak-board") == 0) return reportBoardPeakMemory(argv[2]);
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: %s BOARD.xml MODEL [benchmark options]\n"
                 "       %s --peak-board BOARD.xml\n",
                 argv[0], argv[0]);
    return 2;
  }
  registerLoadBenchmarks(argv[1], argv[2]);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const double board = reporter.ratio(BoardReaderBenchmark, BoardExpatBenchmark);
  const double xgl = reporter.ratio(XglReaderBenchmark, XglExpatBenchmark);
  if (board <= 0.0 || xgl <= 0.0) {
    std::fprintf(stderr, "a load benchmark did not run\n");
    return 1;
  }
  std::printf("board-load-vs-expat: %.2f\n", board);
  std::printf("xgl-load-vs-expat: %.2f\n", xgl);
  return 0;
}
