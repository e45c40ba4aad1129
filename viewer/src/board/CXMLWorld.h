// CXMLWorld: root of a board's object tree.
#pragma once

#include "board/CXMLBoard.h"
#include "board/CXMLObject.h"
#include "models/ModelLibrary.h"
#include "xml/ResizeableArray.h"

class CXMLWorld : public CXMLObject {
 public:
  CXMLWorld() : CXMLObject(nullptr) { World = this; }
  ~CXMLWorld() override;

  // Keeps an object that a later element replaced (a board, area or package)
  // until the world goes: it may still be open while the file is read.
  void retire(CXMLObject* replaced);

  CXMLBoard* Board = nullptr;  // none until a BOARD element is read
  // The board's component models, attached by whoever shows or exports the
  // board (owned); none while only the board's own data was read.
  ModelLibrary* Library = nullptr;

 private:
  ResizeableArray<CXMLObject*> Replaced;
};
