#include "cli/ManPage.h"

#include <CLI/CLI.hpp>

#include <ostream>
#include <sstream>

#ifndef TARVIK_VERSION
#define TARVIK_VERSION "0"
#endif

namespace {

// Text made safe for roff: backslashes doubled as \e, hyphens as \- (so that
// options can be searched and copied), and a line starting with a control
// character guarded with \&.
std::string roff(const std::string& text) {
  std::string out;
  bool lineStart = true;
  for (char c : text) {
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    lineStart = c == '\n';
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  return out;
}

// "-h, --help": every name of the option, bold.
std::string boldNames(const CLI::Option* option) {
  std::string names = option->get_name(false, true);
  std::string out;
  std::istringstream parts(names);
  std::string name;
  while (std::getline(parts, name, ',')) {
    if (!out.empty()) out += ", ";
    out += "\\fB" + roff(name) + "\\fR";
  }
  return out;
}

}  // namespace

std::string optionValueText(const CLI::Option* option) {
  if (option->get_type_size() == 0) return "";
  std::string type = option->get_type_name();
  type = type.substr(0, type.find(':'));
  std::string text = " " + type;
  if (!option->get_default_str().empty()) text += " [" + option->get_default_str() + "]";
  return text;
}

void writeManPage(const CLI::App& app, const char* usage, std::ostream& out) {
  out << ".TH TARVIK3D 1 \"\" \"tarvik3d " TARVIK_VERSION "\" \"User Commands\"\n";
  out << ".SH NAME\ntarvik3d \\- 3D viewer for printed\\-circuit boards\n";

  out << ".SH SYNOPSIS\n.nf\n";
  std::istringstream lines(usage);
  std::string line;
  while (std::getline(lines, line)) {
    const std::string prefix = "Usage: ";
    if (line.rfind(prefix, 0) == 0) line = line.substr(prefix.size());
    size_t start = line.find_first_not_of(' ');
    out << roff(start == std::string::npos ? "" : line.substr(start)) << "\n";
  }
  out << ".fi\n";

  out << ".SH DESCRIPTION\n" << roff(app.get_description()) << "\n";
  out << ".PP\nKiCad boards (.kicad_pcb) and XML boards (.xml) are read. The commands work without a window "
         "or an X display.\n";

  for (const CLI::Option* option : app.get_options([](const CLI::Option* o) { return o->get_positional(); })) {
    out << ".SH ARGUMENTS\n.TP\n\\fI" << roff(option->get_name(true)) << "\\fR\n"
        << roff(option->get_description()) << "\n";
  }

  // The groups in the order --help lists them, "Options" (help, version) first.
  std::vector<std::string> groups = app.get_groups();
  for (const std::string& group : groups) {
    if (group.empty()) continue;
    const auto inGroup = [&group](const CLI::Option* o) { return o->nonpositional() && o->get_group() == group; };
    const std::vector<const CLI::Option*> options = app.get_options(inGroup);
    if (options.empty()) continue;
    out << (group == "Options" ? ".SH OPTIONS\n" : ".SS \"" + roff(group) + "\"\n");
    for (const CLI::Option* option : options) {
      out << ".TP\n" << boldNames(option);
      const std::string value = optionValueText(option);
      if (!value.empty()) out << "\\fI" << roff(value) << "\\fR";
      out << "\n" << roff(option->get_description()) << "\n";
    }
  }

  out << ".SH EXIT STATUS\n"
         ".TP\n0\nDone.\n"
         ".TP\n1\nThe board cannot be read, no OpenGL context can be made, or a file cannot be written; "
         "no partial file is left.\n"
         ".TP\n2\nThe command line is wrong (the reason and the usage lines go to standard error).\n"
         ".TP\n3\nWith \\fB\\-\\-strict\\fR: component models are missing; nothing is written.\n";
  out << ".SH FILES\n"
         ".TP\n\\fIshare/tarvik3d/\\fR\n"
         "Beside the program's folder: the bundled board intro.xml, the component models and the label "
         "font. Models are looked up in the working folder and the board's folder first.\n";
}
