#pragma once
// Heap copies of texts held by widgets. Strings live in malloc'd storage so
// that the text field can grow and shrink them in place with realloc.

#include <cstdlib>
#include <cstring>

namespace zintu_widgets {

// A malloc'd copy of text; an empty string for null.
inline char* copyText(const char* text) {
  if (!text) text = "";
  size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  if (copy) std::memcpy(copy, text, n);
  return copy;
}

// Releases old and returns a copy of text.
inline char* replaceText(char* old, const char* text) {
  char* copy = copyText(text);
  std::free(old);
  return copy;
}

}  // namespace zintu_widgets
