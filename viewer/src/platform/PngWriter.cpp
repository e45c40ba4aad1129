#include "platform/PngWriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Closes the file and removes it, but only when it is a regular file: a
// device such as /dev/full must survive a failed write.
void discardFile(FILE* file, const char* fileName) {
  struct stat info {};
  bool regular = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
  std::fclose(file);
  if (regular) std::remove(fileName);
}

// Where the image is written before it takes the target's name: a fresh
// file beside a regular or missing target, so that a failed write leaves an
// existing file untouched; the target itself when it is a device or the like.
struct Destination {
  FILE* file = nullptr;
  std::string path;   // the file being written
  bool temporary = false;
};

// The system's reason for the last failed call.
std::string systemReason() { return errno != 0 ? std::strerror(errno) : "input/output error"; }

Status openDestination(const char* fileName, Destination& destination) {
  struct stat info {};
  if (stat(fileName, &info) == 0 && !S_ISREG(info.st_mode)) {
    errno = 0;
    destination.file = std::fopen(fileName, "wb");
    destination.path = fileName;
    return destination.file ? Status() : Status::failure(systemReason());
  }
  std::string pattern = std::string(fileName) + ".XXXXXX";
  errno = 0;
  int descriptor = mkstemp(&pattern[0]);
  if (descriptor < 0) return Status::failure(systemReason());
  // mkstemp makes the file private; give it the permissions a new file gets.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(descriptor, 0666 & ~mask);
  destination.file = fdopen(descriptor, "wb");
  if (!destination.file) {
    const Status failed = Status::failure(systemReason());
    close(descriptor);
    std::remove(pattern.c_str());
    return failed;
  }
  destination.path = pattern;
  destination.temporary = true;
  return Status();
}

// libpng's messages of one write. Its warning often holds the reason for
// the error that follows ("Image width exceeds user limit in IHDR", then
// "Invalid IHDR data").
struct PngMessages {
  std::string error, warning;
  std::string text() const {
    const std::string said = error.empty() ? "the PNG writer failed" : error;
    return warning.empty() ? said : said + " (" + warning + ")";
  }
};

// The error is kept for the caller and the write leaves through its jump buffer.
void keepMessage(png_structp png, png_const_charp message) {
  static_cast<PngMessages*>(png_get_error_ptr(png))->error = message ? message : "";
  png_longjmp(png, 1);
}

void keepWarning(png_structp png, png_const_charp message) {
  static_cast<PngMessages*>(png_get_error_ptr(png))->warning = message ? message : "";
}

// Writes the header, the rows and the end of an 8-bit image (channels 3 for
// RGB, 4 for RGBA) through png's output.
void writeRows(png_structp png, png_infop info, std::vector<png_bytep>& rows, int width, int height, int channels) {
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The pixels are what the screen shows, which is sRGB: say so, with the
  // gAMA (0.45455) and cHRM that the PNG specification pairs with sRGB for
  // readers that do not know the sRGB chunk.
  png_set_sRGB_gAMA_and_cHRM(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  // Rendered pictures are mostly runs of flat colour, which zlib finds
  // without row filters: unfiltered at level 3 a 1600 x 900 board picture is
  // written four times as fast as with libpng's adaptive filters at level 6,
  // about 1.5 times as large.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
}

// channels: 3 for RGB, 4 for RGBA.
Status writeImage(const char* fileName, const unsigned char* pixels, int width, int height, int channels) {
  if (!fileName || !*fileName) return Status::failure("no file name");
  if (!pixels || width <= 0 || height <= 0) return Status::failure("no image to write");
  Destination destination;
  if (Status opened = openDestination(fileName, destination); !opened) return opened;
  FILE* file = destination.file;
  const char* writtenName = destination.path.c_str();

  PngMessages messages;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &messages, keepMessage, keepWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    discardFile(file, writtenName);
    return Status::failure("out of memory");
  }

  // Built before setjmp so that a longjmp back here finds it intact and its
  // destructor runs normally.
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
  for (int i = 0; i < height; ++i) {
    rows[static_cast<size_t>(i)] = const_cast<png_bytep>(pixels + stride * static_cast<size_t>(height - 1 - i));
  }

  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    // A write the system refused shows as libpng's "Write Error": the
    // stream's error gives the reason.
    std::string message = messages.text();
    if (std::ferror(file) && errno != 0) message += std::string(": ") + std::strerror(errno);
    discardFile(file, writtenName);
    return Status::failure(message);
  }

  png_init_io(png, file);
  errno = 0;
  writeRows(png, info, rows, width, height, channels);
  png_destroy_write_struct(&png, &info);

  // Buffered data may only fail to reach the disk when the file is closed.
  bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  if (!flushed) {
    const Status failed = Status::failure(systemReason());
    discardFile(file, writtenName);
    return failed;
  }
  errno = 0;
  if (std::fclose(file) != 0) {
    const Status failed = Status::failure(systemReason());
    if (destination.temporary) std::remove(writtenName);
    return failed;
  }
  errno = 0;
  if (destination.temporary && std::rename(writtenName, fileName) != 0) {
    const Status failed = Status::failure(systemReason());
    std::remove(writtenName);
    return failed;
  }
  return Status();
}

struct MemoryContext {
  std::string* bytes = nullptr;
  PngMessages messages;
};

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* context = static_cast<MemoryContext*>(png_get_io_ptr(png));
  context->bytes->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

}  // namespace

Status writePng(const char* fileName, const unsigned char* pixels, int width, int height) {
  return writeImage(fileName, pixels, width, height, 3);
}

Status writePngRgba(const char* fileName, const unsigned char* pixels, int width, int height) {
  return writeImage(fileName, pixels, width, height, 4);
}

Result<std::string> encodePng(const unsigned char* pixels, int width, int height, int channels) {
  if (!pixels || width <= 0 || height <= 0 || (channels != 3 && channels != 4))
    return Status::failure("no image to write");
  std::string bytes;
  MemoryContext context;
  context.bytes = &bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &context.messages, keepMessage, keepWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return Status::failure("out of memory");
  }
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
  for (int i = 0; i < height; ++i)
    rows[static_cast<size_t>(i)] = const_cast<png_bytep>(pixels + stride * static_cast<size_t>(height - 1 - i));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return Status::failure(context.messages.text());
  }
  png_set_write_fn(png, &context, appendBytes, flushNothing);
  writeRows(png, info, rows, width, height, channels);
  png_destroy_write_struct(&png, &info);
  return bytes;
}
