#include "kicad/KicadEmbeddedFiles.h"

#include <zstd.h>

#include <cstdint>
#include <memory>
#include <new>

namespace kicad {

using namespace pcb;

namespace {

// The six bits a base64 character stands for; -1 for white space, -2 for
// any other character.
struct Base64Table {
  signed char Value[256];
  Base64Table() {
    for (int c = 0; c < 256; ++c) Value[c] = -2;
    for (int i = 0; i < 26; ++i) Value['A' + i] = static_cast<signed char>(i), Value['a' + i] = static_cast<signed char>(26 + i);
    for (int i = 0; i < 10; ++i) Value['0' + i] = static_cast<signed char>(52 + i);
    Value['+'] = 62;
    Value['/'] = 63;
    for (unsigned char c : {' ', '\t', '\r', '\n', '\f', '\v'}) Value[c] = -1;
  }
};
const Base64Table Base64;

struct StreamFree {
  void operator()(ZSTD_DStream* stream) const { ZSTD_freeDStream(stream); }
};

}  // namespace

bool decodeBase64(std::string_view text, std::string& bytes, std::string& why) {
  bytes.clear();
  bytes.reserve(text.size() / 4 * 3);
  uint32_t bits = 0;
  int count = 0;  // characters in bits
  size_t padding = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '=') {
      ++padding;
      continue;
    }
    const int value = Base64.Value[c];
    if (value == -1) continue;
    if (value == -2 || padding) {
      why = padding ? "base64 text goes on after its padding" : "not base64 text (character " + std::to_string(i + 1) + ")";
      return false;
    }
    bits = (bits << 6) | static_cast<uint32_t>(value);
    if (++count == 4) {
      bytes += static_cast<char>(bits >> 16);
      bytes += static_cast<char>(bits >> 8);
      bytes += static_cast<char>(bits);
      bits = 0;
      count = 0;
    }
  }
  // Two characters make one more byte, three make two; one makes none.
  if (count == 1 || padding > 2 || (padding && count + padding != 4)) {
    why = "base64 text of a length no bytes have";
    return false;
  }
  if (count == 2) {
    bytes += static_cast<char>(bits >> 4);
  } else if (count == 3) {
    bytes += static_cast<char>(bits >> 10);
    bytes += static_cast<char>(bits >> 2);
  }
  return true;
}

DecodedFile decodeEmbeddedFile(const EmbeddedFile& file, size_t maxBytes) {
  DecodedFile out;
  std::string compressed;
  if (!decodeBase64(file.Data, compressed, out.Message)) return out;
  if (compressed.empty()) {
    out.Message = "the embedded file holds no data";
    return out;
  }
  const auto fail = [&out](std::string why, bool refused = false) {
    out.Bytes.clear();
    out.Message = std::move(why);
    out.Refused = refused;
    return out;
  };
  try {
    std::unique_ptr<ZSTD_DStream, StreamFree> stream(ZSTD_createDStream());
    if (!stream) throw std::bad_alloc();
    ZSTD_initDStream(stream.get());
    ZSTD_inBuffer in{compressed.data(), compressed.size(), 0};
    const size_t chunk = ZSTD_DStreamOutSize();
    size_t left = 0;  // 0 once a frame is decoded and flushed whole
    for (;;) {
      const size_t before = out.Bytes.size(), consumed = in.pos;
      out.Bytes.resize(before + chunk);
      ZSTD_outBuffer buffer{&out.Bytes[before], chunk, 0};
      const size_t result = ZSTD_decompressStream(stream.get(), &buffer, &in);
      out.Bytes.resize(before + buffer.pos);
      if (ZSTD_isError(result)) return fail(std::string("not zstd-compressed data: ") + ZSTD_getErrorName(result));
      // A call that neither reads nor writes only hints at a next frame.
      if (in.pos != consumed || buffer.pos != 0) left = result;
      if (out.Bytes.size() > maxBytes)
        return fail("the embedded file expands past " + std::to_string(maxBytes >> 20) + " MB", true);
      // With all input read and room left over, the decoder has flushed all it can.
      if (in.pos == in.size && buffer.pos < chunk) break;
      if (in.pos == consumed && buffer.pos == 0) break;  // no progress: stop rather than spin
    }
    if (left != 0 || in.pos != in.size) return fail("the compressed data ends early");
  } catch (const std::bad_alloc&) {
    return fail("out of memory");
  }
  out.Ok = true;
  return out;
}

const EmbeddedFile* findEmbeddedFile(const std::string& name, const std::vector<EmbeddedFile>* footprint,
                                     const std::vector<EmbeddedFile>* board) {
  for (const std::vector<EmbeddedFile>* files : {footprint, board}) {
    if (!files) continue;
    for (const EmbeddedFile& file : *files)
      if (file.Name == name) return &file;
  }
  return nullptr;
}

}  // namespace kicad
