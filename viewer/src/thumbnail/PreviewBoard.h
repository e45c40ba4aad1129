#pragma once
// Reads a board for a preview, which must be quick on any board: a KiCad
// board's own geometry and the bodies derived from its footprints, without
// reading the model files its footprints name; an XML board as every command
// reads it (its models are the small bundled ones).

#include <iosfwd>
#include <string>

#include "board/BoardReader.h"
#include "kicad/KicadModelSearch.h"
#include "result/Result.h"

// The same contract as readCommandBoard: fails with "Error reading file NAME:
// why" when the board cannot be read. folders serve XML boards only.
Status readPreviewBoard(const std::string& fileName, BoardReader& reader, const kicad::ModelFolders& folders,
                        std::ostream* progress = nullptr);
