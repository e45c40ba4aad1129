// CXMLWire: one straight copper or outline wire.
#pragma once

#include "board/CXMLObject.h"

class CXMLWire : public CXMLObject {
 public:
  explicit CXMLWire(CXMLObject* parent) : CXMLObject(parent) {}
  void draw() override;

  int Layer = 0;
  int Width = 0;
  int X1 = 0;
  int Y1 = 0;
  int X2 = 0;
  int Y2 = 0;
};
