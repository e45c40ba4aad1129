#pragma once
// Reads the board a command works on, with the reason when it cannot.

#include <string>

#include "board/BoardReader.h"
#include "cli/CommandLineOptions.h"
#include "kicad/KicadModelSearch.h"

// Reads fileName into reader and attaches its model library (models from the
// working folder, the board's folder, then the installed library). False when
// the name does not end in ".xml" or ".kicad_pcb",
// the file cannot be opened or its content is faulty; error then holds
// "Error reading file NAME: why" (with the parser's line and message for a
// faulty file).
// A KiCad board's models are looked for in folders.
bool readCommandBoard(const std::string& fileName, BoardReader& reader, std::string& error,
                      const kicad::ModelFolders& folders);

// The model folders the command line chose (--models, --no-system-models).
kicad::ModelFolders modelFoldersOf(const CommandLineOptions& options);

// The folder of a board file ("." for a bare name).
std::string boardFolder(const std::string& fileName);
