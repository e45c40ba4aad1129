#include "step/GzipBytes.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace step {

bool isGzip(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
         static_cast<unsigned char>(bytes[1]) == 0x8b;
}

bool gunzip(std::string_view packed, size_t maxBytes, std::string& out, std::string& why) {
  out.clear();
  z_stream stream{};
  // 16 + MAX_WBITS: a gzip header and trailer around the deflate data.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
    why = "cannot start unpacking";
    return false;
  }
  const unsigned char* next = reinterpret_cast<const unsigned char*>(packed.data());
  size_t left = packed.size();
  char buffer[1 << 16];
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    if (stream.avail_in == 0 && left > 0) {
      const size_t chunk = std::min<size_t>(left, UINT_MAX);
      stream.next_in = const_cast<unsigned char*>(next);
      stream.avail_in = static_cast<uInt>(chunk);
      next += chunk;
      left -= chunk;
    }
    stream.next_out = reinterpret_cast<unsigned char*>(buffer);
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    const size_t produced = sizeof buffer - stream.avail_out;
    if (status != Z_OK && status != Z_STREAM_END && !(status == Z_BUF_ERROR && produced > 0)) {
      why = status == Z_BUF_ERROR ? "the compressed data is truncated" : "the compressed data is damaged";
      inflateEnd(&stream);
      return false;
    }
    if (out.size() + produced > maxBytes) {
      why = "unpacks to more than " + std::to_string(maxBytes / (1024 * 1024)) + " MB";
      inflateEnd(&stream);
      return false;
    }
    out.append(buffer, produced);
    if (status != Z_STREAM_END && produced == 0 && stream.avail_in == 0 && left == 0) {
      why = "the compressed data is truncated";
      inflateEnd(&stream);
      return false;
    }
  }
  inflateEnd(&stream);
  return true;
}

}  // namespace step
