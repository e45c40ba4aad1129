// CXMLPad: one through-hole pad, in absolute board coordinates.
#pragma once

#include "board/CXMLObject.h"

class CXMLPad : public CXMLObject {
 public:
  explicit CXMLPad(CXMLObject* parent) : CXMLObject(parent) {}

  double Angle = 0.0;  // degrees
  int Shape = 0;       // 1 round, 2 octagon, 3 long, 4 offset
  int Elongation = 0;  // percent
  int Drill = 0;
  int X = 0;
  int Y = 0;
};
