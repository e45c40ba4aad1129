#pragma once
// tarvik3d --info BOARD: prints the board's summary and exits.

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/CommandLineOptions.h"
#include "commands/BoardSummary.h"
#include "result/Result.h"

// Prints the summary of options.board to out (JSON with options.json) and
// the warnings to err. Fails with exit code 1 when the board cannot be read
// or out cannot be written; 3 with options.strict when models are missing.
Status runInfo(const CommandLineOptions& options, std::ostream& out, std::ostream& err);

// Writes one warning line per missing model to err, with why. Fails with
// exit code 3 when strict and some are missing.
Status warnMissingModels(const std::vector<MissingModel>& missing, bool strict, std::ostream& err);

// True when "<lookupName>.xgl" is in one of the folders a board's models are
// read from: the working folder, then the board's folder.
bool modelFileExists(const std::string& lookupName, const std::string& boardFile);
