#include "platform/FileReplace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Writes all of bytes to descriptor; false with errno set on failure.
bool writeAll(int descriptor, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool replaceFileContents(const std::string& fileName, const std::string& bytes, std::string& why) {
  struct stat info {};
  if (stat(fileName.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    if (S_ISDIR(info.st_mode)) {
      why = "it is a folder";
      return false;
    }
    FILE* file = std::fopen(fileName.c_str(), "wb");
    if (!file) {
      why = reason("cannot open it");
      return false;
    }
    bool written = writeAll(fileno(file), bytes);
    if (!written) why = reason("cannot write it");
    if (std::fclose(file) != 0 && written) {
      why = reason("cannot write it");
      written = false;
    }
    return written;
  }

  std::string temporary = fileName + ".XXXXXX";
  int descriptor = mkstemp(&temporary[0]);
  if (descriptor < 0) {
    why = reason("cannot create a file there");
    return false;
  }
  // mkstemp makes the file private; give it the permissions a new file gets.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(descriptor, 0666 & ~mask);
  if (!writeAll(descriptor, bytes)) {
    why = reason("cannot write it");
    close(descriptor);
    std::remove(temporary.c_str());
    return false;
  }
  if (close(descriptor) != 0) {
    why = reason("cannot write it");
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), fileName.c_str()) != 0) {
    why = reason("cannot replace it");
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}
