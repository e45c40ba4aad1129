// The expat loop that both readers share: create the parser, bind the reader's
// handlers, feed the stream chunk by chunk (the last chunk marked final) and
// free the parser.
#pragma once

#include <expat.h>

#include "result/Result.h"
#include "xml/XMLStream.h"

// Runs one parse of stream with the given handlers and user data. parserSlot,
// when given, holds the parser while the parse runs and none afterwards.
// Succeeds only when every chunk was read and accepted and the last one was
// final; a failed read or a malformed document stops the parse early and
// fails with why: the stream's own text for a failed read ("the file could
// not be read" when it gives none), "the file is in use", and "line N:
// <expat's message>" for a malformed document.
Status runExpatLoop(CXMLImportStream& stream, void* userData, XML_StartElementHandler start, XML_EndElementHandler end,
                    XML_CharacterDataHandler text, XML_Parser* parserSlot = nullptr);

// Binds the three expat callbacks to a reader's member functions
//   void startElement(const char* name, const char** attributes);
//   void endElement(const char* name);
//   void characterData(const char* characters, int length);
// and runs the loop with the reader as user data.
template <typename Reader>
Status runExpatLoop(CXMLImportStream& stream, Reader& reader, XML_Parser* parserSlot = nullptr) {
  struct Forward {
    static void start(void* user, const XML_Char* name, const XML_Char** attributes) {
      static_cast<Reader*>(user)->startElement(name, attributes);
    }
    static void end(void* user, const XML_Char* name) {
      static_cast<Reader*>(user)->endElement(name);
    }
    static void text(void* user, const XML_Char* characters, int length) {
      static_cast<Reader*>(user)->characterData(characters, length);
    }
  };
  return runExpatLoop(stream, static_cast<void*>(&reader), &Forward::start, &Forward::end, &Forward::text, parserSlot);
}
