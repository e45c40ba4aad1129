#pragma once
// Assembly of the board scene: the draw order of a board, the placement of
// each element with its component model, the highlight of the selected
// element and the selection names that picking turns back into elements.

#include "scene/SceneMesh.h"

class CXMLBoard;
class CXMLElement;
class CXMLSignal;
class CXMLWorld;
struct DrawContext;
struct RenderSettings;

// The element the window shows selected, or none: the viewer's pick sets it
// and the window's drawing highlights it (DrawContext::highlight, lit by
// GL_LIGHT2 in addition).
extern CXMLElement* selectedElement;

// Selection name of the element at index i of the board's Elements: i + 1, so
// it is never 0 and unique within the board.
unsigned int pickNameForIndex(unsigned int index);

// The element that a selection name stands for, or none when the name names
// no element of this board.
CXMLElement* elementForPickName(const CXMLBoard* board, unsigned int name);

// Draws the world's board, if any (see drawBoard).
void drawWorld(const DrawContext& context, CXMLWorld& world);

// Draws the board centred on the origin: signals, board wires, elements,
// extras and body, at the board's own copper depths. Vias, pads and lands are
// replayed from the display lists of the context's cache when the board is
// its world's current board.
void drawBoard(const DrawContext& context, CXMLBoard& board);

// Draws a signal's wires, then its vias.
void drawSignal(const DrawContext& context, const CXMLSignal& signal);

// Draws the board as drawBoard does, but every via, pad, land and the body
// worked out anew (with the same result). The plain form draws on OpenGL with
// the window's settings (see WindowContext.h).
void drawBoardUncached(const DrawContext& context, CXMLBoard& board);
void drawBoardUncached(CXMLBoard& board);

// The board's geometry as drawBoardUncached draws it, but kept in a mesh and in
// board millimetres (not centred), under the given render settings (the
// window's renderSettings in the plain form). With shareModels, each
// component model is kept once and its parts hold where it is placed (see
// MeshSink).
SceneMesh boardMesh(CXMLBoard& board, const RenderSettings& settings, bool shareModels = false);
SceneMesh boardMesh(CXMLBoard& board);

// Draws one element with the given selection name around its model: the model
// in the element's placement (turned over when mirrored), then its pads and
// lands in board coordinates. An element without a package draws nothing.
void drawElement(const DrawContext& context, CXMLElement& element, unsigned int pickName);

// Draws one element on its own, with the selection name of its place in the
// board (0 when its board does not list it) at its board's depths. The plain
// form draws on OpenGL with the window's settings and selectedElement.
void drawElement(const DrawContext& context, CXMLElement& element);
void drawElement(CXMLElement& element);
