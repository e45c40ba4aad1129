// CXMLBoard: the board with its outline wires, signals, layer colours and
// placed elements.
#pragma once

#include <cstddef>
#include <memory>

#include "board/BoardExtras.h"
#include "board/CXMLArea.h"
#include "board/CXMLElement.h"
#include "board/CXMLLayer.h"
#include "board/CXMLObject.h"
#include "board/CXMLSignal.h"
#include "board/CXMLWire.h"
#include "pcb/Board.h"
#include "xml/ResizeableArray.h"

class CXMLBoard : public CXMLObject {
 public:
  explicit CXMLBoard(CXMLObject* parent) : CXMLObject(parent) {}
  ~CXMLBoard() override;

  // Replaces the board name with a copy of text.
  void setName(const char* text, size_t length);

  ResizeableArray<CXMLWire*> Wires;  // board-level wires, the outline among them
  ResizeableArray<CXMLSignal*> Signals;
  ResizeableArray<CXMLLayer*> Layers;
  ResizeableArray<CXMLElement*> Elements;
  CXMLArea* Area = nullptr;  // the last AREA read, or none
  char* Name = nullptr;      // copy of the NAME text, or none
  // Pad outlines, copper polygons and silkscreen of boards from other tools;
  // none for the viewer's own board files.
  std::unique_ptr<BoardExtras> Extras;
  // The board as plain data, whatever file it came from; set when the board
  // is opened.
  std::shared_ptr<const pcb::Board> Model;
};
