// BoardReader: builds a board's object tree from a board file.
#pragma once

#include <expat.h>

#include <cstdint>

#include "board/CXMLObject.h"
#include "board/CXMLWorld.h"
#include "result/Result.h"
#include "xml/ElementPath.h"
#include "xml/XMLStream.h"
#include "xml/XMLText.h"

class BoardReader {
 public:
  BoardReader();
  ~BoardReader();
  BoardReader(const BoardReader&) = delete;
  BoardReader& operator=(const BoardReader&) = delete;

  // Reads one board file from an opened stream into a new world, releasing
  // the previous one. Succeeds when the whole file was read and accepted;
  // on failure the partly built world stays as Root and the failure says why
  // ("line N: <message>" for a malformed document, the stream's text for a
  // failed read).
  Status parse(CXMLImportStream& stream);

  // expat callbacks (through the shared expat loop).
  void startElement(const char* name, const char** attributes);
  void endElement(const char* name);
  void characterData(const char* characters, int length);

  XML_Parser Parser = nullptr;  // the parser while a parse runs
  ElementPath Path;             // empty marker 6, unlisted elements 7
  CXMLWorld* Root = nullptr;    // the world of the last parse (owned)
  CXMLObject* Current = nullptr;  // the innermost open object

 private:
  // Makes object the current one: it was created while Current was open.
  void open(CXMLObject* object, int32_t id);

  // Number of invisible WIRES or VIAS elements (which push nothing) still
  // open at each path depth; their end tags must pop nothing.
  uint32_t Invisible[ElementPath::MaxDepth + 1] = {0};
  // Text of the innermost element since its last start or end tag.
  XMLText Text;
};
