#include "xml/ExpatLoop.h"

#include <climits>
#include <string>

namespace {

// Where and why expat stopped.
std::string parseError(XML_Parser parser) {
  return "line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " + XML_ErrorString(XML_GetErrorCode(parser));
}

// Keeps the stream's first failure text.
class FirstProblem : public ErrorSink {
 public:
  void error(const char* text) override {
    if (Text.empty() && text) Text = text;
  }
  void fileInUse() override {
    if (Text.empty()) Text = "the file is in use";
  }
  std::string Text;
};

}  // namespace

Status runExpatLoop(CXMLImportStream& stream, void* userData, XML_StartElementHandler start, XML_EndElementHandler end,
                    XML_CharacterDataHandler text, XML_Parser* parserSlot) {
  XML_Parser parser = XML_ParserCreate(nullptr);
  if (!parser) return Status::failure("out of memory");
  if (parserSlot) *parserSlot = parser;
  XML_SetUserData(parser, userData);
  XML_SetElementHandler(parser, start, end);
  XML_SetCharacterDataHandler(parser, text);

  Status outcome;
  FirstProblem problem;
  for (;;) {
    bool more = false;
    size_t length = 0;
    const char* data = nullptr;
    if (!stream.read(more, length, data, &problem)) {
      outcome = Status::failure(problem.Text.empty() ? "the file could not be read" : problem.Text);
      break;
    }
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
      outcome = Status::failure(parseError(parser));
      break;
    }
    if (!more) break;
  }

  if (parserSlot) *parserSlot = nullptr;
  XML_ParserFree(parser);
  return outcome;
}
