/*
 * Tokenizes an S-expression text in one pass into a flat token vector. A stack of open-token
 * indices links each '(' to its ')'. Atoms and strings record only an offset and length into the
 * original text, and escapes are resolved later by value(). A byte-class table built once at
 * static initialization drives every scan. The constructor accepts only one outermost list with
 * white space around it, and it throws SexprError with a byte offset that lineOf turns into a line
 * number.
 */
#include "kicad/SexprTokens.h"

#include <algorithm>
#include <cstring>

namespace {

// Character classes for the tokenizer's inner loop.
enum : uint8_t { Other = 0, Space = 1, Delimiter = 2, Control = 4 };

// The Space assignments run after the Control pass, so tab, CR, LF, FF and VT override it. Bytes
// 0x80 and above stay Other, which lets UTF-8 run inside atoms.
struct CharTable {
  uint8_t Class[256];
  CharTable() {
    for (int c = 0; c < 256; ++c) Class[c] = c < 0x20 || c == 0x7f ? Control : Other;
    for (unsigned char c : {' ', '\t', '\r', '\n', '\f', '\v'}) Class[c] = Space;
    for (unsigned char c : {'(', ')', '"'}) Class[c] = Delimiter;
  }
};
const CharTable Chars;

SexprToken makeToken(uint32_t begin, uint32_t extra, SexprKind kind, bool escaped = false) {
  SexprToken token;
  token.Begin = begin;
  token.Extra = extra;
  token.Kind = kind;
  token.Escaped = escaped;
  return token;
}

}  // namespace

SexprTokens::SexprTokens(std::string_view text) : Text(text) {
  // Keeping the size below MaxBytes (2^29) makes every offset, length and token index fit in
  // Extra's 29 bits.
  if (text.size() >= MaxBytes) throw SexprError(0, "file too large");
  // Tokens are rarely shorter than five bytes apart; one guess avoids most regrowth.
  Tokens.reserve(text.size() / 5 + 16);
  std::vector<uint32_t> open;
  const char* const data = text.data();
  const size_t size = text.size();
  size_t pos = 0;
  // White space before the outermost list.
  while (pos < size && Chars.Class[static_cast<unsigned char>(data[pos])] == Space) ++pos;
  while (pos < size) {
    const unsigned char c = static_cast<unsigned char>(data[pos]);
    const uint8_t cls = Chars.Class[c];
    if (cls == Space) {
      ++pos;
      continue;
    }
    const uint32_t at = static_cast<uint32_t>(pos);
    if (c == '(') {
      // The stack holds the token index of each '(' not yet closed.
      open.push_back(static_cast<uint32_t>(Tokens.size()));
      Tokens.push_back(makeToken(at, 0, SexprKind::Open));
      ++pos;
    } else if (c == ')') {
      if (open.empty()) throw SexprError(pos, "unbalanced ')'");
      // The matching Open's Extra receives this Close's index. next() relies on this to skip a
      // whole list.
      Tokens[open.back()].Extra = static_cast<uint32_t>(Tokens.size()) & 0x1fffffffu;
      open.pop_back();
      Tokens.push_back(makeToken(at, 1, SexprKind::Close));
      ++pos;
      // Tokenizing stops once the outermost list closes. Anything after it is checked below the
      // loop.
      if (open.empty()) break;
    } else if (open.empty()) {
      throw SexprError(pos, cls == Control ? "unexpected control character" : "expected '('");
    } else if (c == '"') {
      size_t end = pos + 1;
      bool escaped = false;
      for (;;) {
        // Find the next quote or backslash, whichever comes first.
        const char* quote = static_cast<const char*>(std::memchr(data + end, '"', size - end));
        const char* slash = static_cast<const char*>(
            std::memchr(data + end, '\\', (quote ? quote : data + size) - (data + end)));
        if (slash) {
          escaped = true;
          end = static_cast<size_t>(slash - data) + 2;
          // This triggers when a backslash is the text's last byte.
          if (end > size) throw SexprError(pos, "unterminated string");
          continue;
        }
        if (!quote) throw SexprError(pos, "unterminated string");
        end = static_cast<size_t>(quote - data);
        break;
      }
      // Begin points past the opening quote, and the length excludes both quotes.
      Tokens.push_back(makeToken(at + 1, static_cast<uint32_t>(end - pos - 1), SexprKind::String, escaped));
      pos = end + 1;
    } else if (cls == Control) {
      throw SexprError(pos, "unexpected control character");
    } else {
      size_t end = pos + 1;
      while (end < size && Chars.Class[static_cast<unsigned char>(data[end])] == Other) ++end;
      if (end < size && Chars.Class[static_cast<unsigned char>(data[end])] == Control)
        throw SexprError(end, "unexpected control character");
      Tokens.push_back(makeToken(at, static_cast<uint32_t>(end - pos), SexprKind::Atom));
      pos = end;
    }
  }
  if (!open.empty()) throw SexprError(Tokens[open.back()].Begin, "unbalanced '(': list not closed");
  // This is reached only when the text is all white space.
  if (Tokens.empty()) throw SexprError(0, "empty file");
  // Only white space may follow the outermost list.
  while (pos < size && Chars.Class[static_cast<unsigned char>(data[pos])] == Space) ++pos;
  if (pos < size)
    throw SexprError(pos, data[pos] == ')' ? "unbalanced ')'" : "text after the end of the outermost list");
}

std::string SexprTokens::value(size_t index) const {
  const std::string_view text = raw(index);
  if (!Tokens[index].Escaped) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      c = text[++i];
      switch (c) {
        case 'n': c = '\n'; break;
        case 't': c = '\t'; break;
        case 'r': c = '\r'; break;
        default: break;  // \" \\ and any other: the character itself
      }
    }
    out += c;
  }
  return out;
}

size_t SexprTokens::lineOf(size_t offset) const {
  offset = std::min(offset, Text.size());
  // Newlines before the clamped offset are counted. An offset past the end gives the last line.
  return 1 + static_cast<size_t>(std::count(Text.begin(), Text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}
