#include "commands/CommandBoard.h"

#include "board/KicadBoardImport.h"
#include "drawing/BoardDocument.h"
#include "platform/ProgramLocation.h"
#include "xml/ErrorSink.h"
#include "xml/XMLStream.h"

namespace {

// Keeps the first failure text of the file stream or the parser ("line 3: no
// element found").
class KeptError : public ErrorSink {
 public:
  void error(const char* text) override {
    if (message.empty() && text) message = text;
  }
  void fileInUse() override { message = "the file is in use"; }
  std::string message;
};

}  // namespace

bool readCommandBoard(const std::string& fileName, BoardReader& reader, std::string& error) {
  const std::string prefix = "Error reading file " + fileName + ": ";
  if (!hasBoardFileExtension(fileName.c_str())) {
    error = prefix + "the name does not end in .xml or .kicad_pcb";
    return false;
  }
  if (isKicadBoardFileName(fileName.c_str())) {
    std::string why;
    if (!loadKicadBoard(fileName.c_str(), reader, why)) {
      error = prefix + why;
      return false;
    }
    attachModelLibrary(reader, fileName, installedAssetFolder());
    return true;
  }
  KeptError kept;
  CXMLStreamFromFile stream;
  if (!stream.open(fileName.c_str(), &kept)) {
    error = prefix + (kept.message.empty() ? "cannot open the file" : kept.message);
    return false;
  }
  if (!reader.parse(stream, &kept)) {
    error = prefix + (kept.message.empty() ? "the file is not well-formed XML" : kept.message);
    return false;
  }
  if (!reader.Root || !reader.Root->Board) {
    error = prefix + "the file holds no BOARD";
    return false;
  }
  attachModelLibrary(reader, fileName, installedAssetFolder());
  return true;
}

std::string boardFolder(const std::string& fileName) {
  size_t slash = fileName.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return fileName.substr(0, slash);
}
