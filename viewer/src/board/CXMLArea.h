// CXMLArea: the board's area rectangle (kept, not drawn).
#pragma once

#include "board/CXMLObject.h"

class CXMLArea : public CXMLObject {
 public:
  explicit CXMLArea(CXMLObject* parent) : CXMLObject(parent) {}

  int X1 = 0;
  int Y1 = 0;
  int X2 = 0;
  int Y2 = 0;
};
