#pragma once
// The one list of models a command's board lacks, which every command warns
// about and --strict turns into exit code 3.

#include <string>
#include <vector>

#include "commands/BoardSummary.h"

class CXMLWorld;

// Sorted by name, each once: KiCad model entries that show nothing (with
// why), library models without a file in the board's model folders, and
// library models that failed to read when the board was drawn (none before
// its first draw).
std::vector<MissingModel> boardMissingModels(const CXMLWorld& world, const std::string& boardFile);
