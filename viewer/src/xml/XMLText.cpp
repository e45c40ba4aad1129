#include "xml/XMLText.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

void XMLText::assign(const char* characters, int length) {
  size_t n = length > 0 ? static_cast<size_t>(length) : 0;
  if (n > Capacity - 1) n = Capacity - 1;
  std::memcpy(Buffer, characters, n);
  Buffer[n] = '\0';
  Length = n;
}

namespace {

inline bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

const char* XMLText::trimmed(size_t& length) const {
  const char* begin = Buffer;
  const char* end = Buffer + Length;
  while (begin < end && isSpace(*begin)) ++begin;
  while (end > begin && isSpace(end[-1])) --end;
  length = static_cast<size_t>(end - begin);
  return begin;
}

void XMLText::copyTrimmed(char* destination, size_t size) const {
  if (size == 0) return;
  size_t n = 0;
  const char* begin = trimmed(n);
  if (n > size - 1) n = size - 1;
  std::memmove(destination, begin, n);
  destination[n] = '\0';
}

int XMLText::toInt() const {
  // atoi's rules without the locale machinery of strtol: this runs for
  // almost every value of a board file.
  const char* p = Buffer;
  while (isSpace(*p)) ++p;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  const uint64_t limit = negative ? uint64_t(INT_MAX) + 1 : uint64_t(INT_MAX);
  uint64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + static_cast<uint64_t>(*p - '0');
    if (value > limit) {
      value = limit;  // clamped; the remaining digits change nothing
      while (p[1] >= '0' && p[1] <= '9') ++p;
    }
  }
  return negative ? static_cast<int>(-static_cast<int64_t>(value)) : static_cast<int>(value);
}

double XMLText::toReal() const { return std::atof(Buffer); }

bool XMLText::toTriple(double out[3]) const {
  char copy[Capacity];
  std::memcpy(copy, Buffer, Length + 1);
  char* state = nullptr;
  const char* parts[3];
  char* token = strtok_r(copy, ",", &state);
  for (int i = 0; i < 3; ++i) {
    if (!token) return false;
    parts[i] = token;
    if (i < 2) token = strtok_r(nullptr, ",", &state);
  }
  for (int i = 0; i < 3; ++i) out[i] = std::atof(parts[i]);
  return true;
}

bool XMLText::firstReal(double& out) const {
  char copy[Capacity];
  std::memcpy(copy, Buffer, Length + 1);
  char* state = nullptr;
  const char* token = strtok_r(copy, ",", &state);
  if (!token) return false;
  out = std::atof(token);
  return true;
}

void copyText(char* destination, size_t size, const char* text) {
  if (size == 0) return;
  size_t n = std::strlen(text);
  if (n > size - 1) n = size - 1;
  std::memcpy(destination, text, n);
  destination[n] = '\0';
}
