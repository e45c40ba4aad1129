#pragma once
// Reads the board a command works on, with the reason when it cannot.

#include <string>

#include "board/BoardReader.h"
#include "cli/CommandLineOptions.h"
#include "kicad/KicadModelSearch.h"
#include "result/Result.h"

// Reads fileName into reader and attaches its model library (models from the
// working folder, the board's folder, then the installed library). Fails
// when the name does not end in ".xml" or ".kicad_pcb", the file cannot be
// opened or its content is faulty, with "Error reading file NAME: why" (the
// parser's line and message for a faulty file).
// A KiCad board's models are looked for in folders.
Status readCommandBoard(const std::string& fileName, BoardReader& reader, const kicad::ModelFolders& folders);

// The model folders the command line chose (--models, --no-system-models).
kicad::ModelFolders modelFoldersOf(const CommandLineOptions& options);

// The folder of a board file ("." for a bare name).
std::string boardFolder(const std::string& fileName);
