// CXMLElement: one placed component, owning its package.
#pragma once

#include "board/CXMLObject.h"
#include "board/CXMLPackage.h"

class CXMLElement : public CXMLObject {
 public:
  explicit CXMLElement(CXMLObject* parent) : CXMLObject(parent) {}
  ~CXMLElement() override;

  CXMLPackage* Package = nullptr;
  char Name[256] = {0};
  char Value[256] = {0};
  int X = 0;
  int Y = 0;
  double Angle = 0.0;  // degrees, counter-clockwise
  int Mirror = 0;      // non-zero: placed on the bottom side
};
