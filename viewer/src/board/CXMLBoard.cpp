#include "board/CXMLBoard.h"

#include <cstring>

CXMLBoard::~CXMLBoard() {
  for (CXMLSignal* signal : Signals) delete signal;
  for (CXMLWire* wire : Wires) delete wire;
  for (CXMLLayer* layer : Layers) delete layer;
  for (CXMLElement* element : Elements) delete element;
  Signals.release();
  Wires.release();
  Layers.release();
  Elements.release();
  delete Area;
  delete[] Name;
}

void CXMLBoard::setName(const char* text, size_t length) {
  char* copy = new char[length + 1];
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  delete[] Name;
  Name = copy;
}
