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
  int handle = ::open(fileName, O_RDONLY | O_CLOEXEC);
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
  if (handle == INVALID_HANDLE_VALUE) {
    // Linux has no mandatory locks, so a file is never reported as in use.
    if (errorSink) {
      char text[256];
      std::snprintf(text, sizeof text, "Unable to open file: %x", static_cast<unsigned>(openErrno));
      errorSink->error(text);
    }
    return false;
  }
  struct stat info;
  if (::lseek(handle, 0, SEEK_SET) < 0 && errno != ESPIPE) return false;
  if (::fstat(handle, &info) != 0) return false;
  Remaining = info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
  return true;
}

bool CXMLStreamFromFile::read(bool& more, size_t& length, const char*& data, ErrorSink* errorSink) {
  if (FileHandle == INVALID_HANDLE_VALUE) {
    if (errorSink) errorSink->error("ReadFile failed");
    return false;
  }
  size_t wanted = Remaining < BufferSize ? static_cast<size_t>(Remaining) : BufferSize;
  size_t got = 0;
  while (got < wanted) {
    ssize_t n = ::read(FileHandle, Buffer + got, wanted - got);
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
  data = Buffer;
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
