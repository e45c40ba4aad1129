// CXMLLayer: the palette colour of one copper layer.
#pragma once

#include "board/CXMLObject.h"

class CXMLLayer : public CXMLObject {
 public:
  explicit CXMLLayer(CXMLObject* parent) : CXMLObject(parent) {}

  int Color = 0;   // palette index 0-15
  int Number = 0;  // layer number
};
