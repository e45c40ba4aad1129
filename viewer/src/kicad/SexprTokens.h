#pragma once
// A whole S-expression file as one flat array of tokens: every list's opening
// token knows the index of its closing token, so a reader walks or skips any
// list without building a tree.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kicad/LargeArrayAllocator.h"

enum class SexprKind : uint8_t { Open, Close, Atom, String };

// Eight bytes a token: a file of up to MaxBytes has fewer tokens than bytes,
// so every index and length fits in Extra.
struct SexprToken {
  uint32_t Begin;       // byte offset of the token's text (inside the quotes for strings)
  uint32_t Extra : 29;  // Open: index of the matching Close; Atom/String: length in bytes
  SexprKind Kind : 2;
  bool Escaped : 1;     // String: holds backslash escapes
};

// Thrown by the tokenizer and by readers that walk the tokens: a message and
// the byte offset it belongs to, turned into a line number by the reader.
struct SexprError : std::runtime_error {
  SexprError(size_t offset, const std::string& message)
      : std::runtime_error(message), Offset(offset) {}
  size_t Offset;
};

class SexprTokens {
 public:
  // Splits text, which must be exactly one list with only white space around
  // it, into tokens. Throws SexprError for unbalanced parentheses, an
  // unterminated string, control characters or a file of MaxBytes or more.
  // The text must outlive this object.
  explicit SexprTokens(std::string_view text);

  static constexpr size_t MaxBytes = size_t(1) << 29;

  size_t size() const { return Tokens.size(); }
  const SexprToken& operator[](size_t index) const { return Tokens[index]; }
  std::string_view text() const { return Text; }

  // The raw text of an atom or string token (escapes kept).
  std::string_view raw(size_t index) const {
    const SexprToken& token = Tokens[index];
    return Text.substr(token.Begin, token.Kind == SexprKind::Open ? 1 : token.Extra);
  }
  // The text of an atom or string token with escapes resolved.
  std::string value(size_t index) const;

  // Index just past the token: past the matching Close for an Open.
  size_t next(size_t index) const {
    return Tokens[index].Kind == SexprKind::Open ? Tokens[index].Extra + 1 : index + 1;
  }
  // The keyword of the list opened at index: its first token when that is an
  // atom, else empty.
  std::string_view head(size_t index) const {
    return index + 1 < Tokens.size() && Tokens[index + 1].Kind == SexprKind::Atom ? raw(index + 1)
                                                                                   : std::string_view();
  }

  // 1-based line number of a byte offset.
  size_t lineOf(size_t offset) const;

 private:
  std::string_view Text;
  std::vector<SexprToken, LargeArrayAllocator<SexprToken>> Tokens;
};
