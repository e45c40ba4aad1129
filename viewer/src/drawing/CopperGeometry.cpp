/*
 * Draws an XML board's records (wires, vias, pads, SMD lands, packages) by converting each one
 * with xmlTrack, xmlVia, xmlPad or xmlLand and passing it to the board model's copper drawing. The
 * draw forms work on the sink directly, while the emit forms write through a ColourRun for display
 * lists recorded by the render cache. Whether an SMD land is mirrored, and so drawn in the bottom
 * layer's colour, comes from the element whose package holds it. The overloads without a context
 * draw on the window at the depths of the record's board.
 */
#include "drawing/CopperGeometry.h"

#include "board/CXMLBoard.h"
#include "board/CXMLElement.h"
#include "board/CXMLPackage.h"
#include "board/CXMLPad.h"
#include "board/CXMLSignal.h"
#include "board/CXMLSmd.h"
#include "board/CXMLVia.h"
#include "board/CXMLWire.h"
#include "board/CXMLWorld.h"
#include "board/XmlBoardModel.h"
#include "drawing/DrawContext.h"
#include "drawing/LayerPalette.h"
#include "drawing/ModelCopper.h"
#include "drawing/WindowContext.h"
#include "scene/ColourRun.h"
#include "scene/GeometrySink.h"
#include "scene/RenderCache.h"
#include "scene/RenderSettings.h"

namespace {

// These layer numbers only choose a land's colour: a mirrored element's lands take layer 16's
// colour, others layer 1's.
constexpr int kTopLayer = 1;
constexpr int kBottomLayer = 16;

// The element that owns package, found through the board's element list.
const CXMLElement* ownerOf(const CXMLPackage* package, const CXMLBoard* board) {
  if (!board) return nullptr;
  // Matching is by package pointer, and the first element that holds the package wins.
  for (const CXMLElement* element : board->Elements)
    if (element->Package == package) return element;
  return nullptr;
}

const CXMLBoard* boardOf(const CXMLObject& object) { return object.World ? object.World->Board : nullptr; }

// A record's pads and lands lie on the board: they are placed by a part at
// the origin.
const pcb::Part kOnBoard;

}  // namespace

// The records go through the model's drawing, each converted as the board's
// model converts it; a wire keeps its own layer number.

void drawWireGeometry(const DrawContext& context, const CXMLWire& wire) {
  // The wire's own layer number picks both its colour and its layer.
  drawTrackGeometry(context, xmlTrack(wire), wire.Layer, wireColour(boardOf(wire), wire.Layer));
}

void drawSmdLand(const DrawContext& context, const CXMLSmd& smd, const CXMLBoard* board, bool mirrored) {
  drawPadCopper(context, xmlLand(smd, mirrored), kOnBoard, layerColour(board, mirrored ? kBottomLayer : kTopLayer));
}

void drawPackageCopper(const DrawContext& context, const CXMLPackage& package, bool mirrored) {
  // Pads pass no colour of their own. Lands get the colour of their side's copper layer.
  for (const CXMLPad* pad : package.Pads) drawPad(context, *pad);
  const CXMLBoard* board = boardOf(package);
  for (const CXMLSmd* smd : package.Smds) drawSmdLand(context, *smd, board, mirrored);
}

void emitPackageCopper(const DrawContext& context, const CXMLPackage& package, bool mirrored, ColourRun& colour) {
  for (const CXMLPad* pad : package.Pads) emitPadCopper(context, xmlPad(*pad), kOnBoard, nullptr, colour);
  // The land colour is worked out once and shared by every land of the package.
  const unsigned char* c = layerColour(boardOf(package), mirrored ? kBottomLayer : kTopLayer);
  for (const CXMLSmd* smd : package.Smds) emitPadCopper(context, xmlLand(*smd, mirrored), kOnBoard, c, colour);
}

void emitSignalVias(const DrawContext& context, const CXMLSignal& signal, ColourRun& colour) {
  for (const CXMLVia* record : signal.Vias) {
    // Each via sets green before it is converted. A record that xmlVia refuses draws nothing.
    colour.set(0, 1, 0, 1);
    pcb::Via via;
    if (xmlVia(*record, via)) drawViaDiscs(context, via);
  }
}

void drawWire(const DrawContext& context, const CXMLWire& wire) {
  // The wire is the key given to drawCached, together with RenderPart::Geometry, and
  // drawWireGeometry is the drawing it runs.
  drawCached(context, &wire, RenderPart::Geometry, 0, [&] { drawWireGeometry(context, wire); });
}

void drawVia(const DrawContext& context, const CXMLVia& record) {
  // Green, the same colour emitSignalVias uses, so cached and direct vias look alike.
  sceneColor(context, 0, 1, 0, 1);
  pcb::Via via;
  if (xmlVia(record, via)) drawViaDiscs(context, via);
}

void drawPad(const DrawContext& context, const CXMLPad& pad) { drawPadCopper(context, xmlPad(pad), kOnBoard, nullptr); }

void drawSmd(const DrawContext& context, const CXMLSmd& land) {
  // Drawn on its own: the owning element is the one whose package lists it.
  const CXMLBoard* board = boardOf(land);
  bool mirrored = false;
  // Every package of every element is scanned, so if several list the land the last one decides. A
  // land that no package lists, or one without a board, stays unmirrored.
  if (board)
    for (const CXMLElement* element : board->Elements) {
      const CXMLPackage* package = element->Package;
      if (!package) continue;
      for (const CXMLSmd* smd : package->Smds)
        if (smd == &land) mirrored = element->Mirror != 0;
    }
  drawSmdLand(context, land, board, mirrored);
}

void drawPackage(const DrawContext& context, const CXMLPackage& package) {
  // A package that no element of its board holds is drawn unmirrored.
  const CXMLElement* owner = ownerOf(&package, boardOf(package));
  drawPackageCopper(context, package, owner && owner->Mirror != 0);
}

// Drawn on OpenGL under the window's settings, at the depths of the object's
// board.
void drawWire(const CXMLWire& wire) {
  // Each of these passes the record's board, or null when it has no world, so onWindow uses that
  // board's depths.
  onWindow(boardOf(wire), [&](const DrawContext& context) { drawWire(context, wire); });
}
void drawVia(const CXMLVia& via) {
  onWindow(boardOf(via), [&](const DrawContext& context) { drawVia(context, via); });
}
void drawPad(const CXMLPad& pad) {
  onWindow(boardOf(pad), [&](const DrawContext& context) { drawPad(context, pad); });
}
void drawSmd(const CXMLSmd& land) {
  onWindow(boardOf(land), [&](const DrawContext& context) { drawSmd(context, land); });
}
void drawPackage(const CXMLPackage& package) {
  onWindow(boardOf(package), [&](const DrawContext& context) { drawPackage(context, package); });
}
