// CXMLSmd: one SMD land, in absolute board coordinates.
#pragma once

#include "board/CXMLObject.h"

class CXMLSmd : public CXMLObject {
 public:
  explicit CXMLSmd(CXMLObject* parent) : CXMLObject(parent) {}

  double Angle = 0.0;  // degrees
  int X = 0;
  int Y = 0;
  int DX = 0;
  int DY = 0;
};
