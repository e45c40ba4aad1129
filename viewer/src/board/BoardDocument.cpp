#include "board/BoardDocument.h"

#include <strings.h>

#include <cstring>

#include "board/BoardScene.h"
#include "board/KicadBoardImport.h"
#include "xml/XMLStream.h"

bool hasBoardFileExtension(const char* fileName) {
  if (!fileName) return false;
  const char* dot = std::strrchr(fileName, '.');
  return dot && (strcasecmp(dot, ".xml") == 0 || strcasecmp(dot, ".kicad_pcb") == 0);
}

BoardDocument::BoardDocument() : Reader(new BoardReader()) {}

BoardDocument::~BoardDocument() { delete Reader; }

int BoardDocument::load(const char* fileName) {
  if (!hasBoardFileExtension(fileName)) return -1;
  if (isKicadBoardFileName(fileName)) {
    // A KiCad board replaces the shown one only when it was read whole.
    if (!loadKicadBoard(fileName, *Reader, LastError)) return -1;
    selectedElement = nullptr;
    return 0;
  }
  CXMLStreamFromFile* stream = new CXMLStreamFromFile();
  if (!stream->open(fileName, nullptr)) {
    delete stream;
    return -1;
  }
  selectedElement = nullptr;
  Reader->parse(*stream);
  delete stream;
  return 0;
}

void BoardDocument::draw() {
  if (Reader->Root) Reader->Root->draw();
}

CXMLElement* BoardDocument::elementForPickName(unsigned int name) const {
  if (!Reader->Root) return nullptr;
  return ::elementForPickName(Reader->Root->Board, name);
}
