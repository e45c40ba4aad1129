#include "vrml/Lexer.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "vrml/ParseError.h"

namespace vrml {

void Lexer::fail(const std::string& why) const { throw ParseError(TokenLine, why); }

void Lexer::advance() {
  skipSpace();
  TokenLine = Line;
  if (Pos >= Text.size()) {
    Kind = Tok::End;
    Value = {};
    return;
  }
  const char c = Text[Pos];
  switch (c) {
    case '{': single(Tok::LBrace); return;
    case '}': single(Tok::RBrace); return;
    case '[': single(Tok::LBracket); return;
    case ']': single(Tok::RBracket); return;
    case '"': {
      size_t end = Pos + 1;
      while (end < Text.size() && Text[end] != '"') {
        if (Text[end] == '\\') ++end;
        else if (Text[end] == '\n') ++Line;
        ++end;
      }
      if (end >= Text.size()) fail("unterminated string");
      Kind = Tok::String;
      Value = Text.substr(Pos + 1, end - Pos - 1);
      Pos = end + 1;
      return;
    }
    default: break;
  }
  const unsigned char u = static_cast<unsigned char>(c);
  if (u < 0x20 || u == 0x7f) fail("unexpected control character");
  size_t end = Pos;
  while (end < Text.size()) {
    const unsigned char d = static_cast<unsigned char>(Text[end]);
    if (d <= ' ' || d == ',' || d == '{' || d == '}' || d == '[' || d == ']' || d == '"' || d == '#' || d == 0x7f)
      break;
    ++end;
  }
  Value = Text.substr(Pos, end - Pos);
  Pos = end;
  if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
    readNumber();
  } else {
    Kind = Tok::Word;
  }
}

void Lexer::readNumber() {
  const char* first = Value.data();
  const char* last = first + Value.size();
  if (*first == '+') ++first;
  std::from_chars_result result{};
  if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
    // Hexadecimal integers appear in image fields.
    uint32_t value = 0;
    result = std::from_chars(first + 2, last, value, 16);
    Number = value;
  } else {
    result = std::from_chars(first, last, Number);
  }
  if (result.ec != std::errc() || result.ptr != last || !std::isfinite(Number) || std::fabs(Number) > 1e9)
    fail("bad number '" + std::string(Value) + "'");
  Kind = Tok::Number;
}

void Lexer::single(Tok kind) {
  Kind = kind;
  Value = Text.substr(Pos, 1);
  ++Pos;
}

void Lexer::skipSpace() {
  while (Pos < Text.size()) {
    const char c = Text[Pos];
    if (c == '\n') {
      ++Line;
      ++Pos;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == ',') {
      ++Pos;
    } else if (c == '#') {
      while (Pos < Text.size() && Text[Pos] != '\n') ++Pos;
    } else {
      break;
    }
  }
}

}  // namespace vrml
