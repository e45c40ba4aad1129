#include "drawing/BoardDocument.h"

#include <strings.h>

#include <cstring>

#include <utility>

#include "drawing/BoardScene.h"
#include "drawing/DrawContext.h"
#include "models/ModelLibrary.h"
#include "scene/GlSink.h"
#include "scene/RenderCache.h"
#include "scene/RenderSettings.h"

BoardDocument::BoardDocument(std::string installedFolder, CachedParts parts)
    : Reader(new BoardReader()), installedFolder_(std::move(installedFolder)), parts_(parts) {}

BoardDocument::~BoardDocument() {
  delete Cache;
  delete Reader;
}

int BoardDocument::load(const char* fileName) {
  if (!fileName) return -1;
  return adopt(openBoard(fileName, ModelFolders), fileName);
}

int BoardDocument::adopt(OpenedBoard opened, const char* fileName) {
  Problem.clear();
  LastError.clear();
  if (!opened.World) {
    LastError = opened.Problem;
    return -1;
  }
  selectedElement = nullptr;
  ++Revision;
  // The lists name objects of the old board, which goes now.
  delete Cache;
  Cache = nullptr;
  Simplified.clear();
  delete Reader->Root;
  Reader->Root = opened.World.release();
  Reader->Current = nullptr;
  attach(fileName);
  if (opened.Problem.empty()) return 0;
  Problem = opened.Problem;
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

void BoardDocument::draw(const RenderSettings& settings, const CXMLElement* highlight, const FrameView* view) {
  // A board read straight into Reader (by a command) gets its cache here.
  if (!Cache) Cache = new RenderCache(parts_);
  GlSink sink;
  DrawContext context(sink, settings, Cache, highlight);
  context.view = view;
  context.simplified = &Simplified;
  if (Reader->Root) drawWorld(context, *Reader->Root);
}

void BoardDocument::draw() { draw(renderSettings, selectedElement); }

CXMLElement* BoardDocument::elementForPickName(unsigned int name) const {
  if (!Reader->Root) return nullptr;
  return ::elementForPickName(Reader->Root->Board, name);
}
