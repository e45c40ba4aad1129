// Streams for reader tests: documents held in memory, handed out in chunks
// of a chosen size, optionally failing after a number of chunks.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "xml/XMLStream.h"

class MemoryStream : public CXMLImportStream {
 public:
  // chunkSize 0 hands out the whole document at once. failAfter, when not
  // negative, makes the read after that many chunks fail (a file that ended
  // before its announced size).
  explicit MemoryStream(std::string document, size_t chunkSize = 0, int failAfter = -1)
      : Document(std::move(document)), ChunkSize(chunkSize), FailAfter(failAfter) {}

  bool read(bool& more, size_t& length, const char*& data, ErrorSink* errorSink) override {
    if (FailAfter >= 0 && Reads >= FailAfter) {
      if (errorSink) errorSink->error("ReadFile did not return enough bytes");
      return false;
    }
    ++Reads;
    size_t left = Document.size() - Offset;
    size_t n = ChunkSize == 0 ? left : std::min(left, ChunkSize);
    data = Document.data() + Offset;
    length = n;
    Offset += n;
    more = Offset < Document.size();
    return true;
  }

  bool lastWriteTime(FileTime&) override { return false; }

  int reads() const { return Reads; }

 private:
  std::string Document;
  size_t ChunkSize;
  int FailAfter;
  size_t Offset = 0;
  int Reads = 0;
};

// Keeps every failure text it is told.
class RecordingSink : public ErrorSink {
 public:
  void error(const char* text) override { Errors.push_back(text); }
  void fileInUse() override {}
  std::vector<std::string> Errors;
};
