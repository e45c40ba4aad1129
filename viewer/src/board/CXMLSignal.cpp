#include "board/CXMLSignal.h"

CXMLSignal::~CXMLSignal() {
  for (CXMLWire* wire : Wires) delete wire;
  for (CXMLVia* via : Vias) delete via;
  Wires.release();
  Vias.release();
}
