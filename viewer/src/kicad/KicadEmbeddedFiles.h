#pragma once
// The bytes of files a KiCad board carries inside it (embedded_files): the
// file's text is base64 of zstd-compressed bytes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pcb/Board.h"

namespace kicad {

// The prefix of model entries that name an embedded file.
constexpr const char* EmbeddedPrefix = "kicad-embed://";

// Bytes an embedded file may expand to before it is refused.
constexpr size_t MaxEmbeddedBytes = size_t(256) << 20;

struct DecodedFile {
  bool Ok = false;
  bool Refused = false;  // larger than the limit
  std::string Bytes;
  std::string Message;  // why, when !Ok
};

// Standard base64 (RFC 4648) with white space ignored and "=" padding
// optional at the end. False, with why, for any other character, padding
// inside the text or a length no bytes encode.
bool decodeBase64(std::string_view text, std::string& bytes, std::string& why);

// The file's bytes: base64 decoded, then zstd decompressed (one or more
// frames) to at most maxBytes.
DecodedFile decodeEmbeddedFile(const pcb::EmbeddedFile& file, size_t maxBytes = MaxEmbeddedBytes);

// The file named name (the part after "kicad-embed://"), in the footprint's
// files first and then the board's; null when neither has it.
const pcb::EmbeddedFile* findEmbeddedFile(const std::string& name, const std::vector<pcb::EmbeddedFile>* footprint,
                                     const std::vector<pcb::EmbeddedFile>* board);

}  // namespace kicad
