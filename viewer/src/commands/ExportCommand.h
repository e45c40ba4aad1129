#pragma once
// tarvik3d --export-gltf OUT.glb BOARD: writes the board as binary glTF 2.0.

#include <iosfwd>
#include <string>

#include "cli/CommandLineOptions.h"

// Reads options.board, collects its geometry and writes options.output.
// Returns 0; 1 when the board cannot be read or the file cannot be written
// (the reason on err, no file left); 3 with options.strict when models are
// missing (nothing written).
int runExportGltf(const CommandLineOptions& options, std::ostream& err);

// The .glb bytes that runExportGltf writes, made from options.board. Returns
// 0 with bytes filled, else runExportGltf's exit code with the reason on err.
int boardGlb(const CommandLineOptions& options, std::string& bytes, std::ostream& err);
