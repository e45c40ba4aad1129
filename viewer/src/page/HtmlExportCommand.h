#pragma once
// tarvik3d --export-html OUT.html BOARD: writes the board page.

#include <iosfwd>

#include "cli/CommandLineOptions.h"
#include "result/Result.h"

// Reads options.board and writes its page into options.output (beside it
// first, then renamed: never a partial file). Fails as runExportGltf does.
Status runExportHtml(const CommandLineOptions& options, std::ostream& err);
