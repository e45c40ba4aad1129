#pragma once
// KiCad's text markup: ~{overbar}, _{subscript} and ^{superscript}, nested
// freely; a '}' that closes nothing is shown, and markup left open runs to
// the end of the line.

#include <string>
#include <vector>

namespace text {

enum class Script { Normal, Sub, Super };

// Sub- and superscripts are this much of the glyph size, their baselines
// this many glyph heights below or above the line's (measured from KiCad 6).
constexpr double kScriptScale = 0.8;
constexpr double kSubscriptDrop = 0.1;
constexpr double kSuperscriptRise = 0.3;

struct MarkupRun {
  std::u32string text;
  Script script = Script::Normal;
  bool overbar = false;
};

// One line of text as runs of the same markup, in order; markup characters
// removed.
std::vector<MarkupRun> parseMarkup(const std::u32string& line);

inline double scriptScale(Script script) { return script == Script::Normal ? 1.0 : kScriptScale; }
// Baseline shift of a run upwards, in glyph heights.
inline double scriptRise(Script script) {
  return script == Script::Sub ? -kSubscriptDrop : script == Script::Super ? kSuperscriptRise : 0.0;
}

}  // namespace text
