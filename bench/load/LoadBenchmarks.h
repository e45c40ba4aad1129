#pragma once

#include <string>

// Registers the four load benchmarks: bare expat and the board reader over
// boardFile, bare expat and the XGL reader over modelName + ".xgl".
void registerLoadBenchmarks(const std::string& boardFile, const std::string& modelName);

// Names of the benchmarks that make up each ratio.
extern const char* const BoardExpatBenchmark;
extern const char* const BoardReaderBenchmark;
extern const char* const XglExpatBenchmark;
extern const char* const XglReaderBenchmark;
