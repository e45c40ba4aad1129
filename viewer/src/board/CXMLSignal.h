// CXMLSignal: one net, owning its copper wires and vias.
#pragma once

#include <string>

#include "board/CXMLObject.h"
#include "board/CXMLVia.h"
#include "board/CXMLWire.h"
#include "xml/ResizeableArray.h"

class CXMLSignal : public CXMLObject {
 public:
  explicit CXMLSignal(CXMLObject* parent) : CXMLObject(parent) {}
  ~CXMLSignal() override;

  ResizeableArray<CXMLWire*> Wires;
  ResizeableArray<CXMLVia*> Vias;
  std::string Name;  // the NAME text, trimmed; empty when none
};
