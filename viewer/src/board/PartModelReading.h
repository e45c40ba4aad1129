#pragma once
// Reading the 3D models of a KiCad board's parts into plain data, apart from
// the board they go on: a worker thread can read them while the board is
// shown, and they are attached once read.

#include <string>
#include <vector>

#include "board/BoardExtras.h"
#include "kicad/KicadModelFiles.h"
#include "kicad/KicadModelSearch.h"
#include "pcb/Board.h"

// The models of every part of a board, in its part order, and the model
// entries that show nothing, once each with why.
struct PartModels {
  std::vector<std::vector<PartModel>> Models;
  std::vector<kicad::ModelProblem> Missing;
  bool Complete = false;  // false when the read was cancelled: nothing else is set
};

// Reads the models of board's shown model entries, found through search or
// embedded in the board, each file once. watch hears of every file read and
// may cancel the read, which then gives an incomplete result.
PartModels readPartModels(const pcb::Board& board, const kicad::ModelSearch& search,
                          const kicad::ReadWatch& watch = kicad::ReadWatch());

// Puts complete models into extras (its Models and MissingModels); they are
// pending no more.
void attachPartModels(PartModels&& models, BoardExtras& extras);
