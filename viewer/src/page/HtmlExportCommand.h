#pragma once
// tarvik3d --export-html OUT.html BOARD: writes the board page.

#include <iosfwd>

#include "cli/CommandLineOptions.h"

// Reads options.board and writes its page into options.output (beside it
// first, then renamed: never a partial file). Exit codes as runExportGltf's.
int runExportHtml(const CommandLineOptions& options, std::ostream& err);
