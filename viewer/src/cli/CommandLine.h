#pragma once
// Reads tarvik3d's command line into CommandLineOptions.

#include <iosfwd>

#include "cli/CommandLineOptions.h"

// The usage lines printed after an error and at the head of --help.
extern const char* const kUsage;

struct ParseResult {
  bool run = false;  // true: carry out options.command
  int exitCode = 0;  // when not run: 0 after --help or --version, 2 after a usage error
};

// Parses argv (argv[0] is the program). --help and --version print to out;
// an unknown option or a bad value prints what is wrong and the usage lines
// to err and gives exit code 2.
ParseResult parseCommandLine(int argc, const char* const argv[], CommandLineOptions& options,
                             std::ostream& out, std::ostream& err);
