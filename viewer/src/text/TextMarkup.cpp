/*
 * Splits a line into runs by KiCad markup, keeping a stack of the open '~', '_' and '^' so each
 * run carries any overbar and the innermost script around it. For example "A~{B_{c}}D" gives "A",
 * "B" overbarred, "c" overbarred and subscript, then "D".
 */
#include "text/TextMarkup.h"

namespace text {

std::vector<MarkupRun> parseMarkup(const std::u32string& line) {
  std::vector<MarkupRun> runs;
  // What each open '{' started: '~', '_' or '^'.
  std::u32string open;
  auto current = [&open]() {
    MarkupRun run;
    for (char32_t kind : open) {
      if (kind == U'~') run.overbar = true;
      if (kind == U'_') run.script = Script::Sub;
      if (kind == U'^') run.script = Script::Super;
    }
    return run;
  };
  MarkupRun run = current();
  auto flush = [&]() {
    if (!run.text.empty()) runs.push_back(run);
    run = current();
  };
  for (size_t i = 0; i < line.size(); ++i) {
    const char32_t c = line[i];
    // A marker not followed by '{' stays as text.
    if ((c == U'~' || c == U'_' || c == U'^') && i + 1 < line.size() && line[i + 1] == U'{') {
      flush();
      open += c;
      run = current();
      ++i;
      continue;
    }
    if (c == U'}' && !open.empty()) {
      flush();
      open.pop_back();
      run = current();
      continue;
    }
    run.text += c;
  }
  flush();
  return runs;
}

}  // namespace text
