#include "board/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool readFileBytes(const char* fileName, std::string& bytes, std::string& why) {
  bytes.clear();
  const int handle = ::open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) {
    why = "cannot open the file";
    return false;
  }
  struct stat info {};
  if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(handle);
    why = S_ISDIR(info.st_mode) ? "cannot open the file: it is a folder" : "cannot open the file: not a regular file";
    return false;
  }
  if (info.st_size > 0) bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(handle, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      ::close(handle);
      why = "cannot read the file";
      return false;
    }
  }
  ::close(handle);
  return true;
}
