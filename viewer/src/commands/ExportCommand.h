#pragma once
// tarvik3d --export-gltf OUT.glb BOARD: writes the board as binary glTF 2.0.

#include <iosfwd>
#include <string>

#include "cli/CommandLineOptions.h"
#include "result/Result.h"

// Reads options.board, collects its geometry and writes options.output,
// with the warnings on err. Fails with exit code 1 when the board cannot be
// read or the file cannot be written (no file left); 3 with options.strict
// when models are missing (nothing written).
Status runExportGltf(const CommandLineOptions& options, std::ostream& err);

// The .glb bytes that runExportGltf writes, made from options.board, or
// runExportGltf's failure.
Result<std::string> boardGlb(const CommandLineOptions& options, std::ostream& err);
