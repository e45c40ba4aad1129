/*
 * Runs a file through the shared expat loop with handlers that drop every event, so the time taken
 * is the loop's own and includes no reader's work.
 */
#include "BareExpat.h"

#include <memory>

#include "xml/ExpatLoop.h"
#include "xml/XMLStream.h"

namespace {

void emptyStart(void*, const XML_Char*, const XML_Char**) {}
void emptyEnd(void*, const XML_Char*) {}
void emptyText(void*, const XML_Char*, int) {}

}  // namespace

bool parseWithEmptyHandlers(const char* fileName) {
  std::unique_ptr<CXMLStreamFromFile> stream(new CXMLStreamFromFile());
  if (!stream->open(fileName, nullptr)) return false;
  // False when the file cannot be opened or the loop reports an error.
  return runExpatLoop(*stream, nullptr, &emptyStart, &emptyEnd, &emptyText).ok();
}
