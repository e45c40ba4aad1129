/*
 * Expands ${NAME}, %R and %V in one left-to-right pass; lookup() tries the exact name, then the
 * first key equal to it ignoring case, and expand() expands each found value again one level
 * deeper.
 */
#include "text/TextVariables.h"

#include <algorithm>
#include <cctype>

namespace text {

namespace {

// Values that refer to each other stop expanding after this many levels.
constexpr int kMaxDepth = 6;

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return s;
}

const std::string* lookup(const std::string& name, const TextVariables& variables) {
  auto exact = variables.find(name);
  if (exact != variables.end()) return &exact->second;
  const std::string wanted = upper(name);
  for (const auto& [key, value] : variables)
    if (upper(key) == wanted) return &value;
  return nullptr;
}

std::string expand(const std::string& written, const TextVariables& variables, int depth) {
  std::string out;
  out.reserve(written.size());
  size_t i = 0;
  while (i < written.size()) {
    const char c = written[i];
    if (c == '$' && i + 1 < written.size() && written[i + 1] == '{') {
      const size_t close = written.find('}', i + 2);
      // A '${' with no closing '}' is copied, with the rest of the text, unchanged.
      if (close == std::string::npos) {
        out.append(written, i, std::string::npos);
        break;
      }
      const std::string name = written.substr(i + 2, close - i - 2);
      const std::string* value = lookup(name, variables);
      // At kMaxDepth a value goes in as written, so values that refer to each other end instead of
      // recursing forever.
      if (value && depth < kMaxDepth)
        out += expand(*value, variables, depth + 1);
      else if (value)
        out += *value;
      else
        out.append(written, i, close + 1 - i);
      i = close + 1;
      continue;
    }
    if (c == '%' && i + 1 < written.size() && (written[i + 1] == 'R' || written[i + 1] == 'V')) {
      const std::string* value = lookup(written[i + 1] == 'R' ? "REFERENCE" : "VALUE", variables);
      // Without a reference or value the '%' is copied and its letter follows as plain text on the
      // next pass.
      if (value) {
        out += *value;
        i += 2;
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace

std::string expandTextVariables(const std::string& written, const TextVariables& variables) {
  return expand(written, variables, 0);
}

}  // namespace text
