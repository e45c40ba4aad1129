// The chunked input streams that the XML readers take their bytes from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>

#include "xml/ErrorSink.h"

// A file's last-write time.
using FileTime = struct timespec;

// Hands out a document in chunks until it says that no more data follows.
class CXMLImportStream {
 public:
  // Delivers the next chunk: data points at length bytes, more tells whether
  // further chunks follow. On failure the outputs are left untouched.
  virtual bool read(bool& more, size_t& length, const char*& data, ErrorSink* errorSink) = 0;
  // Reports the file's last-write time; false when there is no file.
  virtual bool lastWriteTime(FileTime& fileTime) = 0;
  virtual ~CXMLImportStream() = default;
};

// Reads a regular disk file in chunks of at most BufferSize bytes. The read
// buffer is made when the file is opened, as large as the file or one chunk,
// whichever is smaller, and is never cleared: each read overwrites what it
// hands out. One stream serves one file and one parse.
class CXMLStreamFromFile : public CXMLImportStream {
 public:
  static constexpr int INVALID_HANDLE_VALUE = -1;
  static constexpr size_t BufferSize = 6553600;

  CXMLStreamFromFile() = default;
  ~CXMLStreamFromFile() override;
  CXMLStreamFromFile(const CXMLStreamFromFile&) = delete;
  CXMLStreamFromFile& operator=(const CXMLStreamFromFile&) = delete;

  // Opens fileName for reading; the stream then owns the descriptor. The open
  // never blocks (a FIFO without a writer included), and anything that is not
  // a regular file (a folder, a FIFO, a device) fails like a missing file,
  // with the errno of the refusal (EISDIR for a folder, else EINVAL).
  bool open(const char* fileName, ErrorSink* errorSink);
  // Takes an open descriptor (which stays the caller's unless open made it),
  // rewinds it and reads its size; refuses what is not a regular file.
  bool attach(int handle, ErrorSink* errorSink);

  bool read(bool& more, size_t& length, const char*& data, ErrorSink* errorSink) override;
  bool lastWriteTime(FileTime& fileTime) override;

  uint64_t Remaining = 0;
  int FileHandle = INVALID_HANDLE_VALUE;
  bool OwnsHandle = false;

  // Bytes of the read buffer (0 until a file was attached).
  size_t bufferCapacity() const { return Capacity; }

 private:
  // Reports "Unable to open file: <code>" and gives up the descriptor.
  bool refuse(int code, ErrorSink* errorSink);

  std::unique_ptr<char[]> Buffer;
  size_t Capacity = 0;
};
