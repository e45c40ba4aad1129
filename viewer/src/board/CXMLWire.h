// CXMLWire: one straight copper or outline wire.
#pragma once

#include "board/CXMLObject.h"

class CXMLWire : public CXMLObject {
 public:
  explicit CXMLWire(CXMLObject* parent) : CXMLObject(parent) {}
  // Releases the wire's display list (with the board scene's drawing).
  ~CXMLWire() override;

  void draw() override;

  int Layer = 0;
  int Width = 0;
  int X1 = 0;
  int Y1 = 0;
  int X2 = 0;
  int Y2 = 0;
  // GL display list holding the wire's geometry, 0 while none was compiled.
  unsigned int DisplayList = 0;
  // Render mode the display list was compiled under.
  int ListMode = -1;
};
