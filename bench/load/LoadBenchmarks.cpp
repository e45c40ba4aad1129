/*
 * Registers four Google Benchmark cases that time parsing a board file and an XGL model, each once
 * with do-nothing expat handlers and once with the real reader. Each case reports bytes processed
 * from the file's size, so their throughputs can be compared. The exported names let a reporter
 * pair each reader with its expat reference. Objects built in an iteration are destroyed with
 * timing paused, so only opening and parsing are measured.
 */
#include "LoadBenchmarks.h"

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <memory>

#include "BareExpat.h"
#include "board/BoardReader.h"
#include "models/XGLModel.h"
#include "xml/XMLStream.h"

const char* const BoardExpatBenchmark = "board/expat";
const char* const BoardReaderBenchmark = "board/reader";
const char* const XglExpatBenchmark = "xgl/expat";
const char* const XglReaderBenchmark = "xgl/reader";

namespace {

// Returns 0 when stat fails, which makes the reported byte rate zero instead of failing the
// benchmark.
long fileSize(const std::string& file) {
  struct stat info;
  return stat(file.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

void finish(benchmark::State& state, long bytes) {
  // Bytes per iteration times iterations: for example, a 5,000,000-byte file over 20 iterations
  // gives 100,000,000 bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}

void runBareExpat(benchmark::State& state, const std::string& file) {
  for (auto _ : state) {
    if (!parseWithEmptyHandlers(file.c_str())) state.SkipWithError("expat rejected the file");
  }
  finish(state, fileSize(file));
}

// One board load: open the file, parse it into a new world. Releasing the
// world is not part of the load and happens outside the timing.
void runBoardReader(benchmark::State& state, const std::string& file) {
  for (auto _ : state) {
    std::unique_ptr<BoardReader> reader(new BoardReader());
    std::unique_ptr<CXMLStreamFromFile> stream(new CXMLStreamFromFile());
    if (!stream->open(file.c_str(), nullptr) || !reader->parse(*stream))
      state.SkipWithError("the board reader failed");
    benchmark::DoNotOptimize(reader->Root);
    state.PauseTiming();
    stream.reset();
    reader.reset();
    state.ResumeTiming();
  }
  finish(state, fileSize(file));
}

void runXglReader(benchmark::State& state, const std::string& name) {
  for (auto _ : state) {
    std::unique_ptr<XGLModel> model(new XGLModel());
    if (!model->load(name.c_str()) || model->Meshes.count() == 0)
      state.SkipWithError("the XGL reader failed");
    benchmark::DoNotOptimize(model->Meshes);
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
  // The XGL reader takes the name without its extension, but the size is that of the .xgl file it
  // reads.
  finish(state, fileSize(name + ".xgl"));
}

}  // namespace

void registerLoadBenchmarks(const std::string& boardFile, const std::string& modelName) {
  const std::string modelFile = modelName + ".xgl";
  benchmark::RegisterBenchmark(BoardExpatBenchmark, runBareExpat, boardFile)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(BoardReaderBenchmark, runBoardReader, boardFile)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(XglExpatBenchmark, runBareExpat, modelFile)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(XglReaderBenchmark, runXglReader, modelName)
      ->Unit(benchmark::kMillisecond);
}
