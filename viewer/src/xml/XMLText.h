// Conversions of element text that both readers share: a piece of character
// data is copied into a 256-byte buffer (cut to 255 bytes), terminated, and
// converted with the C run time's rules.
#pragma once

#include <cstddef>

class XMLText {
 public:
  static constexpr size_t Capacity = 256;

  // Copies a piece of character data, cutting it to 255 bytes.
  void assign(const char* characters, int length);

  const char* text() const { return Buffer; }
  size_t length() const { return Length; }

  // Leading white space skipped, digits up to the first other character, 0 when none.
  int toInt() const;
  double toReal() const;
  // Three comma-separated reals ("1.5, 2,-3"); false, with out untouched, when
  // fewer than three parts are present. Splits the buffer in place.
  bool toTriple(double out[3]);
  // The real of the first comma-separated part; false, with out untouched,
  // when there is none.
  bool firstReal(double& out);

 private:
  char Buffer[Capacity] = {0};
  size_t Length = 0;
};

// Copies text into a fixed-size character array, cut to fit with its terminator.
void copyText(char* destination, size_t size, const char* text);
