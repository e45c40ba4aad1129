#include "xml/ExpatLoop.h"

#include <climits>
#include <cstdio>

namespace {

// Tells the sink where and why expat stopped.
void reportParseError(XML_Parser parser, ErrorSink* errorSink) {
  if (!errorSink) return;
  char text[256];
  std::snprintf(text, sizeof text, "line %lu: %s",
                static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)),
                XML_ErrorString(XML_GetErrorCode(parser)));
  errorSink->error(text);
}

}  // namespace

bool runExpatLoop(CXMLImportStream& stream, void* userData, XML_StartElementHandler start,
                  XML_EndElementHandler end, XML_CharacterDataHandler text,
                  XML_Parser* parserSlot, ErrorSink* errorSink) {
  XML_Parser parser = XML_ParserCreate(nullptr);
  if (!parser) return false;
  if (parserSlot) *parserSlot = parser;
  XML_SetUserData(parser, userData);
  XML_SetElementHandler(parser, start, end);
  XML_SetCharacterDataHandler(parser, text);

  bool accepted = false;
  for (;;) {
    bool more = false;
    size_t length = 0;
    const char* data = nullptr;
    if (!stream.read(more, length, data, errorSink)) break;
    // expat takes an int length; hand over oversized chunks in int-sized pieces.
    bool ok = true;
    while (length > static_cast<size_t>(INT_MAX) && ok) {
      ok = XML_Parse(parser, data, INT_MAX, XML_FALSE) != XML_STATUS_ERROR;
      data += INT_MAX;
      length -= static_cast<size_t>(INT_MAX);
    }
    if (ok && XML_Parse(parser, data, static_cast<int>(length), more ? XML_FALSE : XML_TRUE) ==
                  XML_STATUS_ERROR)
      ok = false;
    if (!ok) {
      reportParseError(parser, errorSink);
      break;
    }
    if (!more) {
      accepted = true;
      break;
    }
  }

  if (parserSlot) *parserSlot = nullptr;
  XML_ParserFree(parser);
  return accepted;
}
