// The S-expression tokenizer: token kinds, list matching, escapes and the
// inputs it must refuse with the right line.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "kicad/SexprTokens.h"

namespace {

TEST(SexprTokens, ListsKnowTheirClosingToken) {
  const std::string text = "(a (b \"c d\") e)";
  SexprTokens tokens(text);
  ASSERT_EQ(tokens.size(), 8u);
  EXPECT_EQ(tokens[0].Kind, SexprKind::Open);
  EXPECT_EQ(tokens[0].Extra, 7u);
  EXPECT_EQ(tokens[2].Extra, 5u);
  EXPECT_EQ(tokens.head(0), "a");
  EXPECT_EQ(tokens.head(2), "b");
  EXPECT_EQ(tokens[4].Kind, SexprKind::String);
  EXPECT_EQ(tokens.value(4), "c d");
  EXPECT_EQ(tokens.next(2), 6u);
  EXPECT_EQ(tokens.raw(6), "e");
}

TEST(SexprTokens, StringsKeepParenthesesAndResolveEscapes) {
  const std::string text = "(s \"a(b)\\\"q\\\\\" \"\")";
  SexprTokens tokens(text);
  EXPECT_EQ(tokens.value(2), "a(b)\"q\\");
  EXPECT_EQ(tokens.value(3), "");
}

TEST(SexprTokens, KeywordAloneAtTheEndOfALine) {
  const std::string text = "(kicad_pcb\n\t(via\n\t\t(at 1 2)\n\t)\r\n)";
  SexprTokens tokens(text);
  EXPECT_EQ(tokens.head(2), "via");
  EXPECT_EQ(tokens.lineOf(tokens[4].Begin), 3u);
}

TEST(SexprTokens, DeepNestingIsReadWithoutRecursion) {
  const std::string text = std::string(100000, '(') + std::string(100000, ')');
  SexprTokens tokens(text);
  EXPECT_EQ(tokens[0].Extra, 199999u);
}

struct BadText {
  const char* Name;
  std::string Text;
  size_t Line;
  const char* Why;
};

void PrintTo(const BadText& bad, std::ostream* out) { *out << bad.Name; }

class SexprTokensRefuse : public testing::TestWithParam<BadText> {};

TEST_P(SexprTokensRefuse, WithLineAndReason) {
  const BadText& bad = GetParam();
  try {
    SexprTokens tokens(bad.Text);
    FAIL() << "accepted";
  } catch (const SexprError& error) {
    EXPECT_NE(std::string(error.what()).find(bad.Why), std::string::npos) << error.what();
    size_t line = 1;
    for (size_t i = 0; i < error.Offset && i < bad.Text.size(); ++i) line += bad.Text[i] == '\n';
    EXPECT_EQ(line, bad.Line);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SexprTokensRefuse,
    testing::Values(BadText{"Empty", "", 1, "empty"},
                    BadText{"OnlySpace", " \n\t ", 1, "empty"},
                    BadText{"UnclosedList", "(a\n(b c)\n", 1, "not closed"},
                    BadText{"ExtraClose", "(a)\n)", 2, "unbalanced"},
                    BadText{"UnterminatedString", "(a\n\"bc)\n", 2, "unterminated"},
                    BadText{"EscapeAtEnd", "(a \"bc\\", 1, "unterminated"},
                    BadText{"TextAfterList", "(a)\n(b)", 2, "after the end"},
                    BadText{"AtomOutsideList", "a (b)", 1, "expected '('"},
                    BadText{"NulByte", std::string("(a\n\nb\0c)", 9), 3, "control character"},
                    BadText{"BinaryJunk", "(a \x01\x02\x7f)", 1, "control character"},
                    BadText{"DeepUnclosed", std::string(5000, '('), 1, "not closed"}),
    [](const testing::TestParamInfo<BadText>& info) { return std::string(info.param.Name); });

}  // namespace
