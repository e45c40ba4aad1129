#pragma once
// gzip-compressed bytes unpacked through zlib, with a bound on the size.

#include <cstddef>
#include <string>
#include <string_view>

namespace step {

bool isGzip(std::string_view bytes);

// The unpacked bytes into `out`; false with `why` when the data is damaged,
// truncated or would unpack past maxBytes.
bool gunzip(std::string_view packed, size_t maxBytes, std::string& out, std::string& why);

}  // namespace step
