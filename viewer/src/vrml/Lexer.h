#pragma once
// The tokens of a VRML file (both versions): words, numbers, strings and
// brackets; commas and comments are space.

#include <cstddef>
#include <string>
#include <string_view>

namespace vrml {

enum class Tok { Word, Number, String, LBrace, RBrace, LBracket, RBracket, End };

class Lexer {
 public:
  explicit Lexer(std::string_view text) : Text(text) { advance(); }

  Tok kind() const { return Kind; }
  std::string_view text() const { return Value; }
  double number() const { return Number; }
  size_t line() const { return TokenLine; }
  bool isWord(std::string_view word) const { return Kind == Tok::Word && Value == word; }
  [[noreturn]] void fail(const std::string& why) const;

  void advance();

 private:
  void single(Tok kind);
  void skipSpace();
  void readNumber();

  std::string_view Text;
  size_t Pos = 0;
  size_t Line = 1;
  size_t TokenLine = 1;
  Tok Kind = Tok::End;
  std::string_view Value;
  double Number = 0;
};

}  // namespace vrml
