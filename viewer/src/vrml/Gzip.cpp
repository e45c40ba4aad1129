#include "vrml/Gzip.h"

#include <zlib.h>

#include <climits>

#include "vrml/ParseError.h"

namespace vrml {

bool isGzip(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
         static_cast<unsigned char>(bytes[1]) == 0x8b;
}

namespace {

// Owns one zlib inflate stream.
class Inflater {
 public:
  Inflater() {
    // 16 + MAX_WBITS: gzip wrapper only.
    if (inflateInit2(&Stream, 16 + MAX_WBITS) != Z_OK) throw ParseError(0, "cannot start inflating gzip data");
  }
  ~Inflater() { inflateEnd(&Stream); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  z_stream& stream() { return Stream; }

 private:
  z_stream Stream{};
};

}  // namespace

std::string inflateGzip(std::string_view bytes, size_t maxBytes) {
  // zlib counts input in unsigned int; no model file comes near that.
  if (bytes.size() > UINT_MAX) throw ParseError(0, "gzip file too large");
  Inflater inflater;
  z_stream& z = inflater.stream();
  z.next_in = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<unsigned>(bytes.size());
  std::string out;
  char chunk[65536];
  for (;;) {
    z.next_out = reinterpret_cast<unsigned char*>(chunk);
    z.avail_out = sizeof chunk;
    const int status = inflate(&z, Z_NO_FLUSH);
    const size_t produced = sizeof chunk - z.avail_out;
    if (out.size() + produced > maxBytes)
      throw ParseError(0, "gzip data inflates to more than " + std::to_string(maxBytes) + " bytes");
    out.append(chunk, produced);
    if (status == Z_STREAM_END) {
      // Another member may follow; anything else after the end is ignored.
      if (!isGzip(std::string_view(reinterpret_cast<const char*>(z.next_in), z.avail_in))) return out;
      if (inflateReset(&z) != Z_OK) throw ParseError(0, "cannot restart inflating gzip data");
      continue;
    }
    if (status == Z_BUF_ERROR && z.avail_in == 0) throw ParseError(0, "gzip data is truncated");
    if (status != Z_OK) throw ParseError(0, std::string("damaged gzip data: ") + (z.msg ? z.msg : "inflate failed"));
  }
}

}  // namespace vrml
