// Element text as both readers see it: character data copied into a 256-byte
// buffer (cut to 255 bytes), terminated, and converted with the C run time's
// rules.
//
// expat may report one element's text in several pieces (at line breaks, at
// entity references and where a chunk of the file ends). A reader clears the
// text at every start and end tag and appends each piece, so that a value is
// always converted from the whole of its text, not from its last piece.
#pragma once

#include <cstddef>
#include <cstring>

class XMLText {
 public:
  static constexpr size_t Capacity = 256;

  // Copies a piece of character data, cutting it to 255 bytes.
  void assign(const char* characters, int length);
  // Adds the next piece of the same text; the whole stays cut to 255 bytes.
  void append(const char* characters, int length) {
    size_t n = length > 0 ? static_cast<size_t>(length) : 0;
    if (n > Capacity - 1 - Length) n = Capacity - 1 - Length;
    std::memcpy(Buffer + Length, characters, n);
    Length += n;
    Buffer[Length] = '\0';
  }
  void clear() {
    Length = 0;
    Buffer[0] = '\0';
  }

  const char* text() const { return Buffer; }
  size_t length() const { return Length; }

  // The text without leading and trailing white space (space, tab, line
  // breaks, vertical tab, form feed): where it starts and how long it is.
  const char* trimmed(size_t& length) const;
  // Copies the trimmed text into a fixed-size character array, cut to fit
  // with its terminator.
  void copyTrimmed(char* destination, size_t size) const;

  // atoi: leading white space skipped, digits up to the first other character,
  // 0 when there are none; values beyond the int range are clamped to it.
  int toInt() const;
  double toReal() const;
  // Three comma-separated reals ("1.5, 2,-3"); false, with out untouched, when
  // fewer than three parts are present. The text itself stays as it is.
  bool toTriple(double out[3]) const;
  // The real of the first comma-separated part; false, with out untouched,
  // when there is none.
  bool firstReal(double& out) const;

 private:
  char Buffer[Capacity] = {0};
  size_t Length = 0;
};

// Copies text into a fixed-size character array, cut to fit with its terminator.
void copyText(char* destination, size_t size, const char* text);
