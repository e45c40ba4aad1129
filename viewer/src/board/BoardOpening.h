#pragma once
// The one way a board file is opened: the window, every command and the
// benchmarks call openBoard, so a board is read once and the same problems
// are reported everywhere.

#include <memory>
#include <string>

#include "board/KicadBoardImport.h"
#include "kicad/KicadModelSearch.h"

class CXMLWorld;

struct OpenedBoard {
  OpenedBoard();
  ~OpenedBoard();
  OpenedBoard(OpenedBoard&&) noexcept;
  OpenedBoard& operator=(OpenedBoard&&) noexcept;

  // The board read, null when the file was refused, could not be opened or
  // (KiCad) could not be read.
  std::unique_ptr<CXMLWorld> World;
  // Why the file could not be read whole: "cannot open the file", "line N:
  // why". With a World, an XML file stopped part-way and World holds what
  // came before.
  std::string Problem;
  // Where a KiCad board's part models are to be looked for when the open
  // left them unread; null when they were read (or the board has none).
  std::shared_ptr<const kicad::ModelSearch> ModelsToRead;
  bool whole() const { return World && Problem.empty(); }
};

// True when the text from the last "." of fileName on equals ".xml" or
// ".kicad_pcb", ignoring letter case.
bool hasBoardFileExtension(const char* fileName);

// Reads fileName, which must end in ".xml" or ".kicad_pcb" (any letter
// case). The reader is chosen by the file's first character ('(' a KiCad
// board, '<' an XML one), else by the name. KiCad part models are looked up
// beside the file and in the model folders chosen, read now or, as reading
// says, left for later (ModelsToRead).
OpenedBoard openBoard(const std::string& fileName, const kicad::ModelFolders& folders = kicad::ModelFolders(),
                      const ModelReading& reading = ModelReading());
