#pragma once
// The manual page tarvik3d.1, written from the command line's own option
// table so that it lists exactly what --help lists.

#include <iosfwd>
#include <string>

namespace CLI {
class App;
class Option;
}  // namespace CLI

// " OUT.png" or " INT [1600]": the kind of an option's value and its
// default, as --help and the manual show it; empty for a flag.
std::string optionValueText(const CLI::Option* option);

// Writes the page in roff (man macros): the usage lines, the program's
// description, every option of app by group in the order --help gives them
// (options without a group are hidden there and left out here too), the exit
// codes and the files.
void writeManPage(const CLI::App& app, const char* usage, std::ostream& out);
