#pragma once
// The viewer's handle on the loaded board: loads board files and draws the
// board scene.

#include <string>

#include "board/BoardReader.h"

class CXMLElement;

class BoardDocument {
 public:
  BoardDocument();
  ~BoardDocument();
  BoardDocument(const BoardDocument&) = delete;
  BoardDocument& operator=(const BoardDocument&) = delete;

  // Reads fileName, which must end in ".xml" or ".kicad_pcb" (any letter
  // case), into a new board that replaces the shown one. -1 when the name is
  // refused, the file cannot be opened or (KiCad) is faulty: the shown board
  // stays and LastError says why for a KiCad file; else 0, also for an XML
  // file whose content was only partly understood. An accepted load clears
  // selectedElement, which must not outlive its board.
  int load(const char* fileName);

  // Draws the loaded board (nothing before the first load) with the current
  // matrices; the board is centred on the origin.
  void draw();

  // The element of the loaded board that a selection name stands for, or none.
  CXMLElement* elementForPickName(unsigned int name) const;

  BoardReader* Reader;
  std::string LastError;  // why the last KiCad load failed
};

// True when the text from the last "." of fileName on equals ".xml" or
// ".kicad_pcb", ignoring letter case.
bool hasBoardFileExtension(const char* fileName);
