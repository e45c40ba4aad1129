#pragma once
// Text variables as KiCad expands them in board and footprint texts.

#include <map>
#include <string>

namespace text {

// Variable name -> value: the board's own text variables and the
// footprint's fields (REFERENCE, VALUE, and any field by its name).
using TextVariables = std::map<std::string, std::string>;

// `written` with ${NAME} replaced by its value (a name is found as written,
// else ignoring case), and KiCad 5's %R and %V by the reference and value.
// A value that holds variables is expanded in turn, a few levels deep. An
// unknown variable stays as written, as KiCad shows it.
std::string expandTextVariables(const std::string& written, const TextVariables& variables);

}  // namespace text
