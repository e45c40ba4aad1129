#include "platform/FileReplace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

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

// Writes bytes to a device or other non-regular target directly.
bool writeInPlace(const std::string& fileName, const std::string& bytes, std::string& why) {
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

// Writes bytes to a fresh file beside fileName, named in temporary.
bool writeBeside(const std::string& fileName, const std::string& bytes, std::string& temporary, std::string& why) {
  temporary = fileName + ".XXXXXX";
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
  return true;
}

// A target that is neither missing nor a regular file: a folder is refused
// (why set), a device is written in place.
bool isSpecialTarget(const std::string& fileName) {
  struct stat info {};
  return stat(fileName.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

bool refuseFolder(const std::string& fileName, std::string& why) {
  struct stat info {};
  if (stat(fileName.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    why = "it is a folder";
    return true;
  }
  return false;
}

}  // namespace

bool replaceFileContents(const std::string& fileName, const std::string& bytes, std::string& why) {
  if (refuseFolder(fileName, why)) return false;
  if (isSpecialTarget(fileName)) return writeInPlace(fileName, bytes, why);
  std::string temporary;
  if (!writeBeside(fileName, bytes, temporary, why)) return false;
  if (std::rename(temporary.c_str(), fileName.c_str()) != 0) {
    why = reason("cannot replace it");
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

StagedFiles::~StagedFiles() {
  for (const Staged& file : staged_) std::remove(file.temporary.c_str());
}

bool StagedFiles::add(const std::string& fileName, const std::string& bytes, std::string& why) {
  if (refuseFolder(fileName, why)) return false;
  if (isSpecialTarget(fileName)) return writeInPlace(fileName, bytes, why);
  Staged file;
  file.target = fileName;
  if (!writeBeside(fileName, bytes, file.temporary, why)) return false;
  staged_.push_back(std::move(file));
  return true;
}

bool StagedFiles::commit(std::string& why) {
  bool all = true;
  for (const Staged& file : staged_) {
    if (all && std::rename(file.temporary.c_str(), file.target.c_str()) != 0) {
      why = reason(("cannot replace " + file.target).c_str());
      all = false;
    }
    if (!all) std::remove(file.temporary.c_str());
  }
  staged_.clear();
  return all;
}
