#include "drawing/BoardDocument.h"

#include <GL/gl.h>
#include <strings.h>

#include <cstring>

#include <utility>

#include "board/CXMLWorld.h"
#include "concurrency/Beside.h"
#include "board/PartModelReading.h"
#include "detail/PartSight.h"
#include "drawing/BoardScene.h"
#include "drawing/DrawContext.h"
#include "drawing/LookDrawing.h"
#include "drawing/LookTriangles.h"
#include "models/ModelLibrary.h"
#include "scene/GlSink.h"
#include "scene/ListCompilation.h"
#include "scene/RenderCache.h"
#include "scene/RenderSettings.h"
#include "loading/ModelLoader.h"

BoardDocument::BoardDocument(std::string installedFolder, CachedParts parts)
    : Reader(new BoardReader()), installedFolder_(std::move(installedFolder)), parts_(parts) {}

BoardDocument::~BoardDocument() {
  // The reads end first: they share the board's data.
  waitForLook();
  Loader.reset();
  Retired.clear();
  delete Cache;
  delete Reader;
}

int BoardDocument::load(const char* fileName) {
  if (!fileName) return -1;
  ModelReading reading;
  reading.Later = BackgroundModels;
  return adopt(openBoard(fileName, ModelFolders, reading), fileName);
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
  waitForLook();  // it reads the board that goes now
  // The old board's models go nowhere: its read stops and is left to end.
  if (Loader) {
    Loader->cancel();
    Retired.push_back(std::move(Loader));
  }
  // The lists name objects of the old board, which goes now.
  delete Cache;
  Cache = nullptr;
  Textures.release();
  Simplified.clear();
  delete Reader->Root;
  Reader->Root = opened.World.release();
  Reader->Current = nullptr;
  attach(fileName);
  const CXMLBoard* board = Reader->Root->Board;
  if (opened.ModelsToRead && board && board->Model)
    Loader = std::make_unique<ModelLoader>(board->Model, opened.ModelsToRead);
  if (board && drawnFromLook(*board)) {
    const BoardExtras* extras = board->Extras.get();
    std::shared_ptr<const pcb::Board> model = board->Model;
    const bool texts = renderSettings.showTexts;
    LookWork = std::make_unique<Beside>([extras, model, texts] { lookMesh(*extras, *model, texts); });
  }
  if (opened.Problem.empty()) return 0;
  Problem = opened.Problem;
  return 1;
}

void BoardDocument::waitForLook() {
  if (!LookWork) return;
  std::unique_ptr<Beside> work = std::move(LookWork);
  try {
    work->finish();
  } catch (...) {
    // Left to the draw, which makes the look again and meets the fault itself.
  }
}

bool BoardDocument::pollModels() {
  for (size_t i = Retired.size(); i-- > 0;)
    if (Retired[i]->finished()) Retired.erase(Retired.begin() + static_cast<long>(i));
  if (!Loader || !Loader->finished()) return false;
  PartModels models = Loader->take();
  const pcb::Board* source = Loader->board();
  Loader.reset();
  CXMLBoard* board = Reader->Root ? Reader->Root->Board : nullptr;
  // Only the board the models were read for takes them.
  if (!board || !board->Extras || board->Model.get() != source) return false;
  if (models.Complete)
    attachPartModels(std::move(models), *board->Extras);
  else
    board->Extras->ModelsPending = false;  // the read failed: the parts show their derived bodies
  // What was kept of the parts without their models is made anew. The
  // render cache keeps each model's list under the model itself, so the
  // board's other lists stay.
  ++Revision;
  return true;
}

bool BoardDocument::waitForModels(int ms) {
  if (Loader) Loader->wait(ms);
  return pollModels();
}

bool BoardDocument::loadingModels() const { return Loader != nullptr; }

void BoardDocument::stopReading() {
  if (Loader) Loader->cancel();
  for (auto& retired : Retired) retired->cancel();
  Loader.reset();
  Retired.clear();
}
size_t BoardDocument::modelsRead() const { return Loader ? Loader->done() : 0; }
size_t BoardDocument::modelsToRead() const { return Loader ? Loader->total() : 0; }

void BoardDocument::attach(const char* fileName) {
  // The old lists name objects of the board that was just released.
  delete Cache;
  Cache = new RenderCache(parts_);
  Drawn = false;
  attachModelLibrary(*Reader, fileName, installedFolder_);
}

void attachModelLibrary(BoardReader& reader, const std::string& fileName, const std::string& installedFolder) {
  if (reader.Root && !reader.Root->Library)
    reader.Root->Library = new ModelLibrary(AssetFolders::forBoard(fileName, installedFolder));
}

void BoardDocument::draw(const RenderSettings& settings, const CXMLElement* highlight, const FrameView* view) {
  // A board read straight into Reader (by a command) gets its cache here.
  if (!Cache) Cache = new RenderCache(parts_);
  waitForLook();
  GlSink sink;
  DrawContext context(sink, settings, Cache, highlight);
  context.view = view;
  context.picking = view && view->picking;
  context.simplified = &Simplified;
  context.textures = &Textures;
  Cache->holdCompilation(DirectFirstDraw && !Drawn);
  if (Reader->Root) drawWorld(context, *Reader->Root);
  Cache->holdCompilation(false);
  // Only a rendered frame is the first: a pick, or a drawing into another
  // list, compiles no list of its own either way.
  GLint mode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  if (Reader->Root && mode == GL_RENDER && !insideListCompilation()) Drawn = true;
}

void BoardDocument::draw() { draw(renderSettings, selectedElement); }

CXMLElement* BoardDocument::elementForPickName(unsigned int name) const {
  if (!Reader->Root) return nullptr;
  return ::elementForPickName(Reader->Root->Board, name);
}
