// CXMLVia: one via of a signal.
#pragma once

#include "board/CXMLObject.h"

class CXMLVia : public CXMLObject {
 public:
  explicit CXMLVia(CXMLObject* parent) : CXMLObject(parent) {}

  int Diameter = 0;
  int Drill = 0;
  int Shape = 0;  // 0 square, 1 round, 2 octagon
  int X = 0;
  int Y = 0;
};
