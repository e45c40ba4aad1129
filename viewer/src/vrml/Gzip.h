#pragma once
// gzip-compressed files (.wrz, gzipped .wrl) inflated through zlib.

#include <cstddef>
#include <string>
#include <string_view>

namespace vrml {

// True when bytes start with the gzip magic number.
bool isGzip(std::string_view bytes);

// The inflated bytes of every gzip member in bytes. Throws ParseError when
// the data is damaged or truncated, or inflates past maxBytes (the inflating
// stops there, so a small bomb costs no more than maxBytes).
std::string inflateGzip(std::string_view bytes, size_t maxBytes);

}  // namespace vrml
