#pragma once
// The one list of models a command's board lacks, which every command warns
// about and --strict turns into exit code 3.

#include <string>
#include <vector>

class CXMLWorld;

// Sorted, each once: KiCad model entries without a readable file, library
// models without a file in the board's model folders, and library models that
// failed to read when the board was drawn (none before its first draw).
std::vector<std::string> boardMissingModels(const CXMLWorld& world, const std::string& boardFile);
