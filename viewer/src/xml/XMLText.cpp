#include "xml/XMLText.h"

#include <climits>
#include <cstdlib>
#include <cstring>

void XMLText::assign(const char* characters, int length) {
  size_t n = length > 0 ? static_cast<size_t>(length) : 0;
  if (n > Capacity - 1) n = Capacity - 1;
  std::memcpy(Buffer, characters, n);
  Buffer[n] = '\0';
  Length = n;
}

void XMLText::append(const char* characters, int length) {
  size_t n = length > 0 ? static_cast<size_t>(length) : 0;
  if (n > Capacity - 1 - Length) n = Capacity - 1 - Length;
  std::memcpy(Buffer + Length, characters, n);
  Length += n;
  Buffer[Length] = '\0';
}

int XMLText::toInt() const {
  long value = std::strtol(Buffer, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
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
