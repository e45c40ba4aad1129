/*
 * Keeps triangulated models on disk. keyFor builds a key from a file's bytes and the reader's
 * description, and fileFor hashes that key again into a file name. load reads and decodes that
 * file, while store encodes a model into a uniquely named temporary file and renames it over the
 * entry. The decoder checks the key stored inside the entry, so two keys that hash to one file
 * name read as absent rather than as each other's model.
 */
#include "modelcache/ModelCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "modelcache/ModelCodec.h"

namespace modelcache {

namespace {

// Entries larger than this are not read (no model of a part comes near it).
constexpr off_t MaxEntryBytes = off_t(1) << 31;

// The XXH3 128-bit hash as 32 hex digits, high half first.
std::string hex128(const void* data, size_t size) {
  const XXH128_hash_t hash = XXH3_128bits(data, size);
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(hash.high64),
                static_cast<unsigned long long>(hash.low64));
  return text;
}

// Makes the folder and its parents; true when it exists afterwards.
bool makeFolders(const std::string& folder) {
  // Each prefix ending before a slash is made in turn; the search starts after the first character
  // so a leading slash gives no empty path. For example, "/a/b" tries "/a" and then "/a/b" (npos
  // gives the whole string).
  for (size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat info;
  // mkdir also reports EEXIST when a file of that name exists, so the result is checked to be a
  // directory.
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool readWhole(const std::string& file, std::string& bytes) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  // Only regular files no larger than MaxEntryBytes are read, so a fifo cannot block the read and
  // a huge file is not loaded into memory.
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= MaxEntryBytes;
  if (ok) {
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (ok && done < bytes.size()) {
      const ssize_t n = read(fd, &bytes[done], bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      // A read of zero before the expected size means the file shrank, and the entry then fails
      // instead of being returned short.
      ok = n > 0;
      if (ok) done += static_cast<size_t>(n);
    }
  }
  close(fd);
  return ok;
}

bool writeWhole(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes would repeat forever, so it fails like an error.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string userCacheFolder(const std::function<const char*(const char*)>& environment) {
  auto get = [&](const char* name) -> std::string {
    const char* value = environment ? environment(name) : std::getenv(name);
    return value ? value : "";
  };
  // As the XDG base directory rules say, a relative path is ignored.
  const std::string xdg = get("XDG_CACHE_HOME");
  if (!xdg.empty() && xdg[0] == '/') return xdg + "/tarvik3d";
  const std::string home = get("HOME");
  if (!home.empty() && home[0] == '/') return home + "/.cache/tarvik3d";
  return std::string();
}

// The size and the reader's text are kept as they are, so the same bytes read with other settings
// give a different key.
std::string keyFor(std::string_view bytes, const std::string& reader) {
  return hex128(bytes.data(), bytes.size()) + " " + std::to_string(bytes.size()) + " " + reader;
}

std::string ModelCache::fileFor(const std::string& key) const {
  // The key contains the reader's text, which may hold any characters; hashing it gives a
  // fixed-length name that is valid as a file name.
  return Folder + "/" + hex128(key.data(), key.size()) + ".mesh";
}

Result<vrml::Model> ModelCache::load(const std::string& key) const {
  if (!enabled()) return Status::failure("no cache folder");
  std::string bytes;
  if (!readWhole(fileFor(key), bytes)) return Status::failure("no entry");
  return decodeModel(bytes, key);
}

bool ModelCache::store(const std::string& key, const vrml::Model& model) const {
  if (!enabled() || !makeFolders(Folder)) return false;
  static std::atomic<unsigned> counter{0};
  const std::string file = fileFor(key);
  // The process id and a counter shared by all threads make the temporary name unique, and O_EXCL
  // fails rather than writing into a file that is already there.
  const std::string temporary =
      file + ".tmp." + std::to_string(getpid()) + "." + std::to_string(counter.fetch_add(1));
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = writeWhole(fd, encodeModel(key, model));
  const bool closed = close(fd) == 0;
  // close is checked because a write error may only show there; rename replaces the entry in one
  // step, and on any failure the temporary file is removed.
  if (written && closed && std::rename(temporary.c_str(), file.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

}  // namespace modelcache
