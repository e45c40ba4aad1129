#include "drawing/BoardDocument.h"

#include <strings.h>

#include <cstring>

#include <utility>

#include "board/KicadBoardImport.h"
#include "drawing/BoardScene.h"
#include "models/ModelLibrary.h"
#include "scene/RenderCache.h"
#include "xml/XMLStream.h"

bool hasBoardFileExtension(const char* fileName) {
  if (!fileName) return false;
  const char* dot = std::strrchr(fileName, '.');
  return dot && (strcasecmp(dot, ".xml") == 0 || strcasecmp(dot, ".kicad_pcb") == 0);
}

BoardDocument::BoardDocument(std::string installedFolder, CachedParts parts)
    : Reader(new BoardReader()), installedFolder_(std::move(installedFolder)), parts_(parts) {}

BoardDocument::~BoardDocument() {
  delete Cache;
  delete Reader;
}

namespace {

// Keeps the first reason a parse gives for stopping.
class FirstProblem : public ErrorSink {
 public:
  void error(const char* text) override {
    if (Text.empty() && text) Text = text;
  }
  void fileInUse() override {}
  std::string Text;
};

}  // namespace

int BoardDocument::load(const char* fileName) {
  Problem.clear();
  if (!hasBoardFileExtension(fileName)) return -1;
  if (isKicadBoardFileName(fileName)) {
    // A KiCad board replaces the shown one only when it was read whole.
    if (!loadKicadBoard(fileName, *Reader, LastError)) return -1;
    selectedElement = nullptr;
    attach(fileName);
    return 0;
  }
  CXMLStreamFromFile stream;
  if (!stream.open(fileName, nullptr)) return -1;
  selectedElement = nullptr;
  // The lists name objects of the old board, which the reading releases.
  delete Cache;
  Cache = nullptr;
  FirstProblem problem;
  const bool whole = Reader->parse(stream, &problem);
  attach(fileName);
  if (whole) return 0;
  Problem = problem.Text.empty() ? "the file could not be read" : problem.Text;
  return 1;
}

void BoardDocument::attach(const char* fileName) {
  // The old lists name objects of the board that was just released.
  delete Cache;
  Cache = new RenderCache(parts_);
  attachModelLibrary(*Reader, fileName, installedFolder_);
}

void attachModelLibrary(BoardReader& reader, const std::string& fileName, const std::string& installedFolder) {
  if (reader.Root && !reader.Root->Library)
    reader.Root->Library = new ModelLibrary(AssetFolders::forBoard(fileName, installedFolder));
}

void BoardDocument::draw() {
  // A board read straight into Reader (by a command) gets its cache here.
  if (!Cache) Cache = new RenderCache(parts_);
  RenderCacheScope scope(Cache);
  if (Reader->Root) drawWorld(*Reader->Root);
}

CXMLElement* BoardDocument::elementForPickName(unsigned int name) const {
  if (!Reader->Root) return nullptr;
  return ::elementForPickName(Reader->Root->Board, name);
}
