/*
 * Estimates how much one board parse raises this process's peak resident size by sampling the
 * getrusage maximum before and after the parse.
 */
#include "PeakMemory.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "board/BoardReader.h"
#include "xml/XMLStream.h"

namespace {

// Peak resident set size of this process so far, in KiB.
long peakKiB() {
  struct rusage usage;
  // On Linux ru_maxrss is in kibibytes; a failed call reads as 0.
  return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

}  // namespace

int reportBoardPeakMemory(const char* boardFile) {
  struct stat info;
  if (stat(boardFile, &info) != 0) {
    std::perror(boardFile);
    return 1;
  }
  const long before = peakKiB();
  BoardReader reader;
  std::unique_ptr<CXMLStreamFromFile> stream(new CXMLStreamFromFile());
  if (!stream->open(boardFile, nullptr) || !reader.parse(*stream)) {
    std::fprintf(stderr, "%s: the board reader failed\n", boardFile);
    return 1;
  }
  stream.reset();
  // This is a high-water mark, so it never drops below before, even if the load freed memory.
  const long after = peakKiB();
  std::printf("board-load-peak-memory: %.1f MiB (process before the load %.1f MiB, file %.1f MB)\n",
              after / 1024.0, before / 1024.0, info.st_size / 1e6);
  return 0;
}
