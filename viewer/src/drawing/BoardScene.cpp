#include "drawing/BoardScene.h"

#include "board/CXMLBoard.h"
#include "board/CXMLElement.h"
#include "board/CXMLSignal.h"
#include "board/CXMLWorld.h"
#include "drawing/BoardBody.h"
#include "drawing/BoardExtrasDrawing.h"
#include "drawing/CopperGeometry.h"
#include "drawing/LayerPalette.h"
#include "drawing/ModelDrawing.h"
#include "scene/ColourRun.h"
#include "scene/GeometrySink.h"
#include "scene/MeshSink.h"
#include "scene/RenderCache.h"
#include "scene/RenderSettings.h"

CXMLElement* selectedElement = nullptr;

unsigned int pickNameForIndex(unsigned int index) { return index + 1; }

CXMLElement* elementForPickName(const CXMLBoard* board, unsigned int name) {
  if (!board || name == 0 || name > board->Elements.count()) return nullptr;
  return board->Elements.get(name - 1);
}

namespace {

SceneGroup elementGroup(const CXMLElement& element, unsigned int index) {
  return {SceneGroupKind::Element, 0, static_cast<int>(index), element.Name, element.Value};
}

// False when the render settings leave the model of an element with this
// package out: all models, or those of through-hole (any pad) or surface
// mount (lands only) parts.
bool modelShown(const CXMLPackage& package) {
  if (!renderSettings.showModels) return false;
  if (package.Pads.count() != 0) return renderSettings.showThtModels;
  if (package.Smds.count() != 0) return renderSettings.showSmdModels;
  return true;
}

// The element's model in its placement, with its selection name.
void drawElementModel(CXMLElement& element, const CXMLPackage& package, unsigned int pickName) {
  if (!modelShown(package)) return;
  GeometrySink& sink = sceneSink();
  sink.pushMatrix();
  sink.translate(element.X / 1000000.0, element.Y / 1000000.0, 0);
  sink.rotate(element.Angle, 0, 0, 1);
  if (element.Mirror != 0) {
    sink.rotate(180, 1, 0, 0);
    sink.translate(0, 0, boardThickness());
  }
  ModelLibrary* library = element.World ? element.World->Library : nullptr;
  if (library) {
    sink.pushName(pickName);
    if (!drawPartModels(element.World->Board, pickName - 1) && !drawDerivedBody(element.World->Board, pickName - 1))
      drawLibraryModel(*library, package.Name, element.Name, element.Value);
    sink.popName();
  }
  sink.popMatrix();
}

// The board as the objects draw themselves, each part worked out anew.
void drawBoardDirectly(CXMLBoard& board) {
  BoardThicknessScope thickness(board);
  for (const CXMLSignal* signal : board.Signals) drawSignal(*signal);
  for (const CXMLWire* wire : board.Wires) drawWire(*wire);
  for (uint32_t i = 0; i < board.Elements.count(); ++i) drawElement(*board.Elements.get(i), pickNameForIndex(i));
  drawBoardExtras(board);
  drawBoardBody(board);
}

// The same board with vias, pads and lands replayed from the cache's display
// lists.
void drawBoardCached(CXMLBoard& board, RenderCache& cache) {
  BoardThicknessScope thickness(board);
  for (uint32_t i = 0; i < board.Signals.count(); ++i) {
    CXMLSignal& signal = *board.Signals.get(i);
    for (const CXMLWire* wire : signal.Wires) drawWire(*wire);
    if (signal.Vias.count() == 0) continue;
    cache.draw(&signal, RenderPart::Vias, 0, [&] {
      ColourRun colour;
      emitSignalVias(signal, colour);
    });
  }
  for (const CXMLWire* wire : board.Wires) drawWire(*wire);
  for (uint32_t i = 0; i < board.Elements.count(); ++i) {
    CXMLElement& element = *board.Elements.get(i);
    GroupScope group(elementGroup(element, i));
    if (&element == selectedElement) sceneSink().highlight(true);
    if (const CXMLPackage* package = element.Package) {
      drawElementModel(element, *package, pickNameForIndex(i));
      if ((package->Pads.count() != 0 || package->Smds.count() != 0) && !extrasDrawPads(&board))
        cache.draw(&element, RenderPart::Copper, 0, [&] {
          ColourRun colour;
          emitPackageCopper(*package, element.Mirror != 0, colour);
        });
    }
    sceneSink().highlight(false);
  }
  if (board.Extras) cache.draw(&board, RenderPart::Extras, 0, [&] { drawBoardExtras(board); });
  drawBoardBody(board);
}

}  // namespace

void drawElement(CXMLElement& element, unsigned int pickName) {
  GroupScope group(elementGroup(element, pickName - 1));
  if (&element == selectedElement) sceneSink().highlight(true);
  if (CXMLPackage* package = element.Package) {
    drawElementModel(element, *package, pickName);
    if (!extrasDrawPads(element.World ? element.World->Board : nullptr))
      drawPackageCopper(*package, element.Mirror != 0);
  }
  sceneSink().highlight(false);
}

void drawWorld(CXMLWorld& world) {
  if (world.Board) drawBoard(*world.Board);
}

void drawBoardUncached(CXMLBoard& board) {
  centreBoard(board);
  drawBoardDirectly(board);
}

SceneMesh boardMesh(CXMLBoard& board) {
  MeshSink sink;
  {
    SinkScope scope(sink);
    drawBoardDirectly(board);
  }
  return sink.take();
}

void drawBoard(CXMLBoard& board) {
  centreBoard(board);
  // The cache belongs to the world's current board; a board replaced while
  // the file was read draws without it.
  RenderCache* cache = board.World && board.World->Board == &board ? currentRenderCache() : nullptr;
  if (cache)
    drawBoardCached(board, *cache);
  else
    drawBoardDirectly(board);
}

void drawSignal(const CXMLSignal& signal) {
  for (const CXMLWire* wire : signal.Wires) drawWire(*wire);
  for (const CXMLVia* via : signal.Vias) drawVia(*via);
}

void drawElement(CXMLElement& element) {
  // Drawn on its own: the selection name follows its place in the board.
  unsigned int name = 0;
  if (element.World && element.World->Board) {
    const CXMLBoard& board = *element.World->Board;
    for (uint32_t i = 0; i < board.Elements.count(); ++i)
      if (board.Elements.get(i) == &element) name = pickNameForIndex(i);
    BoardThicknessScope thickness(board);
    drawElement(element, name);
    return;
  }
  drawElement(element, name);
}
