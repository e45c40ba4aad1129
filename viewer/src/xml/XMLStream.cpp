#include "xml/XMLStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "xml/Assertion.h"

CXMLStreamFromFile::~CXMLStreamFromFile() {
  if (OwnsHandle && FileHandle != INVALID_HANDLE_VALUE) ::close(FileHandle);
}

bool CXMLStreamFromFile::open(const char* fileName, ErrorSink* errorSink) {
  TARVIK_ASSERT(FileHandle == INVALID_HANDLE_VALUE);
  OwnsHandle = true;
  // O_NONBLOCK: opening a FIFO must not wait for a writer; attach refuses it.
  int handle = ::open(fileName, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (handle != INVALID_HANDLE_VALUE) {
    int openErrno = errno;
    ::posix_fadvise(handle, 0, 0, POSIX_FADV_SEQUENTIAL);
    errno = openErrno;
  }
  return attach(handle, errorSink);
}

bool CXMLStreamFromFile::attach(int handle, ErrorSink* errorSink) {
  int openErrno = errno;
  TARVIK_ASSERT(FileHandle == INVALID_HANDLE_VALUE);
  FileHandle = handle;
  // Linux has no mandatory locks, so a file is never reported as in use.
  if (handle == INVALID_HANDLE_VALUE) return refuse(openErrno, errorSink);
  struct stat info;
  if (::fstat(handle, &info) != 0) return refuse(errno, errorSink);
  // A folder would read as an empty board, a FIFO or a device could block
  // or never end: only regular files are read.
  if (!S_ISREG(info.st_mode)) return refuse(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, errorSink);
  if (::lseek(handle, 0, SEEK_SET) < 0) return refuse(errno, errorSink);
  Remaining = info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
  // The chunks are at most BufferSize bytes; a smaller file needs no more
  // than its own size. The bytes are not cleared: reads overwrite them.
  Capacity = Remaining < BufferSize ? static_cast<size_t>(Remaining) : BufferSize;
  Buffer.reset(new char[Capacity]);
  return true;
}

bool CXMLStreamFromFile::refuse(int code, ErrorSink* errorSink) {
  if (OwnsHandle && FileHandle != INVALID_HANDLE_VALUE) ::close(FileHandle);
  FileHandle = INVALID_HANDLE_VALUE;
  if (errorSink) {
    char text[256];
    std::snprintf(text, sizeof text, "Unable to open file: %x", static_cast<unsigned>(code));
    errorSink->error(text);
  }
  return false;
}

bool CXMLStreamFromFile::read(bool& more, size_t& length, const char*& data, ErrorSink* errorSink) {
  if (FileHandle == INVALID_HANDLE_VALUE) {
    if (errorSink) errorSink->error("ReadFile failed");
    return false;
  }
  size_t wanted = Remaining < BufferSize ? static_cast<size_t>(Remaining) : BufferSize;
  size_t got = 0;
  while (got < wanted) {
    ssize_t n = ::read(FileHandle, Buffer.get() + got, wanted - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errorSink) errorSink->error("ReadFile failed");
      return false;
    }
    if (n == 0) {
      // The file ended before the size it had when it was opened.
      if (errorSink) errorSink->error("ReadFile did not return enough bytes");
      return false;
    }
    got += static_cast<size_t>(n);
  }
  Remaining -= wanted;
  data = Buffer.get();
  length = wanted;
  more = Remaining != 0;
  return true;
}

bool CXMLStreamFromFile::lastWriteTime(FileTime& fileTime) {
  if (FileHandle == INVALID_HANDLE_VALUE) return false;
  struct stat info;
  if (::fstat(FileHandle, &info) != 0) return false;
  fileTime = info.st_mtim;
  return true;
}
