#pragma once
// Component models for the generated board: a scratch directory, the board's
// model library, holding the font, the "unknown" model and one model file per
// package name of the board, copied from the bundled assets.

#include <string>

class CXMLBoard;

// Creates the scratch directory and copies font.xgl and unknown.xgl from
// assetsDir into it. Empty on failure.
std::string prepareModelDirectory(const std::string& assetsDir);

// Writes a model for every package name of the board: through-hole packages
// ("DIL...") get the DIL16 model, all others the SO8 model. Returns the number
// of model files written into dir, or -1 on failure.
int writePackageModels(const CXMLBoard& board, const std::string& assetsDir, const std::string& dir);

// Removes the scratch directory.
void removeModelDirectory(const std::string& dir);
