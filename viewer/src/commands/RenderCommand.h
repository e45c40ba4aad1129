#pragma once
// tarvik3d --render OUT.png [options] BOARD: draws the board without a window
// or an X server (an EGL context of its own) through the frame renderer the
// window uses, and writes one PNG per view or turntable frame.

#include <iosfwd>

#include "cli/CommandLineOptions.h"
#include "commands/CommandBoard.h"

// How a render reads its board (the arguments and result of readCommandBoard).
using RenderBoardReader = Status (*)(const std::string& fileName, BoardReader& reader,
                                     const kicad::ModelFolders& folders, std::ostream* progress);

// Writes the pictures, with the warnings on err. Fails with exit code 1 when
// the board cannot be read, no OpenGL context can be made or a file cannot
// be written (no partial file); 2 when --highlight names no element of the
// board; 3 with options.strict when models are missing (nothing written).
// progress receives the models read and one line a frame of a turntable,
// each rewritten in place, when it is not null. readBoard reads the board and finds its models.
Status runRender(const CommandLineOptions& options, std::ostream& err, std::ostream* progress,
                 RenderBoardReader readBoard = readCommandBoard);
