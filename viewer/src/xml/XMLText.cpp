#include "xml/XMLText.h"

#include <cstdlib>
#include <cstring>

void XMLText::assign(const char* characters, int length) {
  size_t n = length > 0 ? static_cast<size_t>(length) : 0;
  if (n > Capacity - 1) n = Capacity - 1;
  std::memcpy(Buffer, characters, n);
  Buffer[n] = '\0';
  Length = n;
}

int XMLText::toInt() const { return std::atoi(Buffer); }

double XMLText::toReal() const { return std::atof(Buffer); }

bool XMLText::toTriple(double out[3]) {
  char* state = nullptr;
  const char* parts[3];
  char* token = strtok_r(Buffer, ",", &state);
  for (int i = 0; i < 3; ++i) {
    if (!token) return false;
    parts[i] = token;
    if (i < 2) token = strtok_r(nullptr, ",", &state);
  }
  for (int i = 0; i < 3; ++i) out[i] = std::atof(parts[i]);
  return true;
}

bool XMLText::firstReal(double& out) {
  char* state = nullptr;
  const char* token = strtok_r(Buffer, ",", &state);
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
