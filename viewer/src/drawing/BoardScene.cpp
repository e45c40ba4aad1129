#include "drawing/BoardScene.h"

#include <algorithm>
#include <cmath>

#include "board/CXMLBoard.h"
#include "board/CXMLElement.h"
#include "board/CXMLSignal.h"
#include "board/CXMLWorld.h"
#include "detail/PartSight.h"
#include "drawing/BoardBody.h"
#include "drawing/CopperGeometry.h"
#include "drawing/DrawContext.h"
#include "drawing/LayerPalette.h"
#include "drawing/ModelCopper.h"
#include "drawing/LookDrawing.h"
#include "drawing/ModelDrawing.h"
#include "drawing/PartModels.h"
#include "drawing/PartPads.h"
#include "drawing/WindowContext.h"
#include "pcb/Board.h"
#include "scene/ColourRun.h"
#include "scene/ColumnMatrix.h"
#include "scene/GeometrySink.h"
#include "scene/MeshSink.h"
#include "scene/RenderCache.h"
#include "scene/RenderSettings.h"
#include "units/Units.h"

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

// The part of the board's model that the element at `index` of its board's
// elements is, or none (a board without a model, an element not at that place).
const pcb::Part* modelPart(const CXMLBoard* board, const CXMLElement& element, unsigned int index) {
  const pcb::Board* model = board ? board->Model.get() : nullptr;
  if (!model || index >= model->Parts.size() || index >= board->Elements.count()) return nullptr;
  return board->Elements.get(index) == &element ? &model->Parts[index] : nullptr;
}

// Whether the part at `index` is drawn: its board's model decides (a part
// that names a footprint or has pads or model entries); a board read without
// a model, whether its element has a package.
bool partDrawn(const CXMLBoard* board, const CXMLElement& element, unsigned int index) {
  if (const pcb::Part* part = modelPart(board, element, index))
    return !part->Name.empty() || !part->Pads.empty() || !part->Models.empty();
  return element.Package != nullptr;
}

// Where a part stands and what it is drawn with, from the board's model; a
// board read without one gives its element's record.
struct PartPlacing {
  long long x = 0, y = 0;  // file units, y upwards
  double angle = 0;
  bool back = false;
  bool throughHole = false;  // has a through-hole pad
  bool lands = false;        // has an SMD land
  bool doNotPopulate = false;
  const char* libraryName = "";  // the name the model library knows its model by
  const char* reference = "";
  const char* value = "";
};

// Millimetres on the file grid, as the board's import put a part there.
long long onFileGrid(double mm) {
  return std::clamp(units::toFileUnits(mm), -2000000000LL, 2000000000LL);
}

PartPlacing placingOf(const pcb::Part& part) {
  PartPlacing p;
  p.x = onFileGrid(part.At.X);
  p.y = -onFileGrid(part.At.Y);
  p.angle = part.Angle;
  p.back = part.Layer == pcb::BackCopper;
  for (const pcb::Pad& pad : part.Pads) {
    p.throughHole = p.throughHole || pad.Type == pcb::Pad::ThroughHole;
    p.lands = p.lands || pad.Type == pcb::Pad::Smd || pad.Type == pcb::Pad::Connect;
  }
  p.doNotPopulate = part.DoNotPopulate;
  p.libraryName = part.Name.c_str();
  p.reference = part.Reference.c_str();
  p.value = part.Value.c_str();
  return p;
}

PartPlacing placingOf(const CXMLElement& element, const CXMLPackage& package) {
  PartPlacing p;
  p.x = element.X;
  p.y = element.Y;
  p.angle = element.Angle;
  p.back = element.Mirror != 0;
  p.throughHole = package.Pads.count() != 0;
  p.lands = package.Smds.count() != 0;
  p.libraryName = package.Name;
  p.reference = element.Name;
  p.value = element.Value;
  return p;
}

// False when the render settings leave the part's model out: all models,
// those of through-hole (any pad) or surface mount (lands only) parts, or
// those of parts the board marks not to be fitted.
bool modelShown(const RenderSettings& settings, const PartPlacing& part) {
  if (!settings.showModels) return false;
  if (!settings.showDnpModels && part.doNotPopulate) return false;
  if (part.throughHole) return settings.showThtModels;
  if (part.lands) return settings.showSmdModels;
  return true;
}

// Which of a part's drawings a pass over the parts makes: its models (or the
// library's), or the stand-in for a model that cannot be shown. Stand-ins are
// translucent, so they are drawn after everything opaque.
enum class PartPass { Models, StandIns };

// The element's model in its placement, with its selection name.
void drawElementModel(const DrawContext& context, CXMLElement& element, unsigned int pickName,
                      PartPass pass = PartPass::Models) {
  const CXMLBoard* board = element.World ? element.World->Board : nullptr;
  const unsigned int index = pickName - 1;
  const pcb::Part* part = modelPart(board, element, index);
  if (!part && !element.Package) return;
  const PartPlacing placing = part ? placingOf(*part) : placingOf(element, *element.Package);
  if (!modelShown(context.settings, placing)) return;
  const bool standIn = standsIn(board, index);
  if (standIn != (pass == PartPass::StandIns)) return;
  GeometrySink& sink = context.sink;
  sink.pushMatrix();
  SinkPlacement place(sink);
  place.translate(static_cast<double>(placing.x) / 1000000.0, static_cast<double>(placing.y) / 1000000.0, 0);
  place.rotate(placing.angle, 0, 0, 1);
  if (placing.back) {
    place.rotate(180, 1, 0, 0);
    place.translate(0, 0, context.depths.thickness);
  }
  ModelLibrary* library = element.World ? element.World->Library : nullptr;
  if (library) {
    sink.pushName(pickName);
    if (!drawPartModels(context, board, index, place.matrix()) && !drawDerivedBody(context, board, index))
      drawLibraryModel(context, *library, placing.libraryName, placing.reference, placing.value);
    sink.popName();
  }
  sink.popMatrix();
}

// The model the board's copper is drawn from: an XML board's. Boards from
// other tools draw theirs from their look (a board read without its model,
// from its records).
const pcb::Board* copperModel(const CXMLBoard& board) { return board.Extras ? nullptr : board.Model.get(); }

// The part of the copper model that the element is, or none.
const pcb::Part* copperPart(const CXMLBoard* board, const CXMLElement& element, unsigned int index) {
  return board && copperModel(*board) ? modelPart(board, element, index) : nullptr;
}

// One pass over the board's parts, each in its group, the highlighted one lit.
void drawParts(const DrawContext& context, CXMLBoard& board, PartPass pass) {
  GeometrySink& sink = context.sink;
  for (uint32_t i = 0; i < board.Elements.count(); ++i) {
    CXMLElement& element = *board.Elements.get(i);
    if (!partDrawn(&board, element, i)) continue;
    if (pass == PartPass::StandIns && !standsIn(&board, i)) continue;
    GroupScope group(sink, elementGroup(element, i));
    if (&element == context.highlight) sink.highlight(true);
    drawElementModel(context, element, pickNameForIndex(i), pass);
    if (context.picking && pass == PartPass::Models) {
      sink.pushName(pickNameForIndex(i));
      drawPartPads(context, board, i);
      sink.popName();
    }
    sink.highlight(false);
  }
}

// A board drawn from its look: the parts' models, then the look (body, holes,
// copper, mask and silkscreen) kept in lists of the cache when there is one
// (while the view moves, the sides from their pictures), then the
// translucent stand-ins for models that cannot be shown.
void drawPartsAndLook(const DrawContext& context, CXMLBoard& board, RenderCache* cache) {
  drawParts(context, board, PartPass::Models);
  const bool pictured = cache && context.view && context.view->moving && drawBoardLookMoving(context, board, *cache);
  if (!pictured) drawBoardLook(context, board, cache);
  drawParts(context, board, PartPass::StandIns);
}

// The board as the objects draw themselves, each part worked out anew.
void drawBoardDirectly(const DrawContext& outer, CXMLBoard& board) {
  const DrawContext context = outer.forBoard(board);
  if (drawnFromLook(board)) {
    drawPartsAndLook(context, board, nullptr);
    return;
  }
  if (const pcb::Board* model = copperModel(board)) {
    drawModelCopper(context, *model);
  } else {
    for (const CXMLSignal* signal : board.Signals) drawSignal(context, *signal);
    for (const CXMLWire* wire : board.Wires) drawWire(context, *wire);
  }
  for (uint32_t i = 0; i < board.Elements.count(); ++i)
    drawElement(context, *board.Elements.get(i), pickNameForIndex(i));
  drawBoardBody(context, board);
}

// The same board with vias, pads and lands replayed from the cache's display
// lists.
void drawBoardCached(const DrawContext& outer, CXMLBoard& board, RenderCache& cache) {
  const DrawContext context = outer.forBoard(board);
  if (drawnFromLook(board)) {
    drawPartsAndLook(context, board, &cache);
    return;
  }
  GeometrySink& sink = context.sink;
  const pcb::Board* model = copperModel(board);
  if (model) drawModelCopper(context, *model, &cache);
  for (uint32_t i = 0; !model && i < board.Signals.count(); ++i) {
    CXMLSignal& signal = *board.Signals.get(i);
    for (const CXMLWire* wire : signal.Wires) drawWire(context, *wire);
    if (signal.Vias.count() == 0) continue;
    cache.draw(context, &signal, RenderPart::Vias, 0, [&] {
      ColourRun colour(context);
      emitSignalVias(context, signal, colour);
    });
  }
  if (!model)
    for (const CXMLWire* wire : board.Wires) drawWire(context, *wire);
  for (uint32_t i = 0; i < board.Elements.count(); ++i) {
    CXMLElement& element = *board.Elements.get(i);
    GroupScope group(sink, elementGroup(element, i));
    if (&element == context.highlight) sink.highlight(true);
    if (partDrawn(&board, element, i)) {
      drawElementModel(context, element, pickNameForIndex(i));
      const pcb::Part* part = copperPart(&board, element, i);
      const CXMLPackage* package = element.Package;
      const bool copper =
          part ? !part->Pads.empty() : package && (package->Pads.count() != 0 || package->Smds.count() != 0);
      if (copper)
        cache.draw(context, &element, RenderPart::Copper, 0, [&] {
          ColourRun colour(context);
          if (part)
            emitPartCopper(context, *model, *part, colour);
          else
            emitPackageCopper(context, *package, element.Mirror != 0, colour);
        });
    }
    sink.highlight(false);
  }
  drawBoardBody(context, board);
}

}  // namespace

void drawElement(const DrawContext& context, CXMLElement& element, unsigned int pickName) {
  GeometrySink& sink = context.sink;
  GroupScope group(sink, elementGroup(element, pickName - 1));
  if (&element == context.highlight) sink.highlight(true);
  const CXMLBoard* board = element.World ? element.World->Board : nullptr;
  if (partDrawn(board, element, pickName - 1)) {
    drawElementModel(context, element, pickName);
    if (const pcb::Part* part = copperPart(board, element, pickName - 1))
      drawPartCopper(context, *copperModel(*board), *part);
    else if (const CXMLPackage* package = element.Package)
      drawPackageCopper(context, *package, element.Mirror != 0);
  }
  sink.highlight(false);
}

void drawWorld(const DrawContext& context, CXMLWorld& world) {
  if (world.Board) drawBoard(context, *world.Board);
}

void drawBoardUncached(const DrawContext& context, CXMLBoard& board) {
  centreBoard(context.sink, board);
  drawBoardDirectly(context, board);
}

void drawBoardUncached(CXMLBoard& board) {
  onWindow(&board, [&](const DrawContext& context) { drawBoardUncached(context, board); });
}

SceneMesh boardMesh(CXMLBoard& board, const RenderSettings& settings, bool shareModels) {
  MeshSink sink(shareModels);
  drawBoardDirectly(DrawContext(sink, settings), board);
  return sink.take();
}

SceneMesh boardMesh(CXMLBoard& board) { return boardMesh(board, renderSettings); }

void drawBoard(const DrawContext& outer, CXMLBoard& board) {
  centreBoard(outer.sink, board);
  // The frame's view moves with the centring.
  DrawContext context = outer;
  FrameView centred;
  if (outer.view) {
    const BoardCentring c = boardCentring(board);
    double shift[16];
    columnTranslation(c.x, c.y, 0, shift);
    centred = *outer.view;
    multiplyColumnMatrices(outer.view->clip, shift, centred.clip);
    context.view = &centred;
  }
  // The cache belongs to the world's current board; a board replaced while
  // the file was read draws without it.
  RenderCache* cache = board.World && board.World->Board == &board ? context.cache : nullptr;
  if (cache)
    drawBoardCached(context, board, *cache);
  else
    drawBoardDirectly(context, board);
}

void drawSignal(const DrawContext& context, const CXMLSignal& signal) {
  for (const CXMLWire* wire : signal.Wires) drawWire(context, *wire);
  for (const CXMLVia* via : signal.Vias) drawVia(context, *via);
}

void drawElement(const DrawContext& outer, CXMLElement& element) {
  // Drawn on its own: the selection name follows its place in the board, the
  // depths are its board's.
  unsigned int name = 0;
  if (element.World && element.World->Board) {
    const CXMLBoard& board = *element.World->Board;
    for (uint32_t i = 0; i < board.Elements.count(); ++i)
      if (board.Elements.get(i) == &element) name = pickNameForIndex(i);
    drawElement(outer.forBoard(board), element, name);
    return;
  }
  drawElement(outer, element, name);
}

void drawElement(CXMLElement& element) {
  onWindow(nullptr, [&](const DrawContext& context) { drawElement(context, element); });
}
