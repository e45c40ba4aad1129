// CXMLPackage: an element's package, owning its pads and SMD lands.
#pragma once

#include "board/CXMLObject.h"
#include "board/CXMLPad.h"
#include "board/CXMLSmd.h"
#include "xml/ResizeableArray.h"

class CXMLPackage : public CXMLObject {
 public:
  explicit CXMLPackage(CXMLObject* parent) : CXMLObject(parent) {}
  ~CXMLPackage() override;

  char Name[256] = {0};  // selects the component model
  ResizeableArray<CXMLPad*> Pads;
  ResizeableArray<CXMLSmd*> Smds;
};
