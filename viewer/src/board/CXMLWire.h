// CXMLWire: one straight copper or outline wire.
#pragma once

#include "board/CXMLObject.h"

// Layer number of the board outline.
constexpr int kOutlineLayer = 20;

class CXMLWire : public CXMLObject {
 public:
  explicit CXMLWire(CXMLObject* parent) : CXMLObject(parent) {}

  int Layer = 0;
  int Width = 0;
  int X1 = 0;
  int Y1 = 0;
  int X2 = 0;
  int Y2 = 0;
};
