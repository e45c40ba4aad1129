#pragma once
// Reads the board a command works on, with the reason when it cannot.

#include <iosfwd>
#include <string>

#include "board/BoardReader.h"
#include "cli/CommandLineOptions.h"
#include "kicad/KicadModelFiles.h"
#include "kicad/KicadModelSearch.h"
#include "result/Result.h"

// Reads fileName into reader and attaches its model library (models from the
// working folder, the board's folder, then the installed library). Fails
// when the name does not end in ".xml" or ".kicad_pcb", the file cannot be
// opened or its content is faulty, with "Error reading file NAME: why" (the
// parser's line and message for a faulty file).
// A KiCad board's models are looked for in folders; progress (when not
// null) gets a line rewritten in place as they are read (modelProgressLine).
Status readCommandBoard(const std::string& fileName, BoardReader& reader, const kicad::ModelFolders& folders,
                        std::ostream* progress = nullptr);

// Watches a read of model files for out: "\rtarvik3d: loading models 37/120"
// after each file, ended by a line break once all are read. Nothing when out
// is null.
kicad::ReadWatch modelProgressLine(std::ostream* out);

// Where a command's progress lines go: err when the program chose to show
// them (options.progress), else nowhere.
std::ostream* progressStream(const CommandLineOptions& options, std::ostream& err);

// The model folders the command line chose (--models, --no-system-models).
kicad::ModelFolders modelFoldersOf(const CommandLineOptions& options);

// The folder of a board file ("." for a bare name).
std::string boardFolder(const std::string& fileName);
