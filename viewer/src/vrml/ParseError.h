#pragma once
// The one way VRML reading fails: the line it failed on (0 when no line
// applies) and why.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace vrml {

struct ParseError : std::runtime_error {
  ParseError(size_t line, const std::string& why) : std::runtime_error(why), Line(line) {}
  size_t Line;
};

}  // namespace vrml
