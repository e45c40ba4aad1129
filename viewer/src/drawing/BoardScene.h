#pragma once
// Assembly of the board scene: the draw order of a board, the placement of
// each element with its component model, the highlight of the selected
// element and the selection names that picking turns back into elements.

#include "scene/SceneMesh.h"

class CXMLBoard;
class CXMLElement;
class CXMLSignal;
class CXMLWorld;

// The element drawn highlighted (lit by GL_LIGHT2 in addition), or none. The
// scene only compares elements with it; the viewer's pick sets it.
extern CXMLElement* selectedElement;

// Selection name of the element at index i of the board's Elements: i + 1, so
// it is never 0 and unique within the board.
unsigned int pickNameForIndex(unsigned int index);

// The element that a selection name stands for, or none when the name names
// no element of this board.
CXMLElement* elementForPickName(const CXMLBoard* board, unsigned int name);

// Draws the world's board, if any (see drawBoard).
void drawWorld(CXMLWorld& world);

// Draws the board centred on the origin: signals, board wires, elements,
// extras and body. Vias, pads and lands are replayed from the display lists
// of the render cache in scope when the board is its world's current board.
void drawBoard(CXMLBoard& board);

// Draws a signal's wires, then its vias.
void drawSignal(const CXMLSignal& signal);

// Draws the board as drawBoard does, but every via, pad, land and the body
// worked out anew (with the same result).
void drawBoardUncached(CXMLBoard& board);

// The board's geometry as drawBoardUncached draws it, but kept in a mesh and in
// board millimetres (not centred), under the render flags in force.
SceneMesh boardMesh(CXMLBoard& board);

// Draws one element with the given selection name around its model: the model
// in the element's placement (turned over when mirrored), then its pads and
// lands in board coordinates. An element without a package draws nothing.
void drawElement(CXMLElement& element, unsigned int pickName);

// Draws one element on its own, with the selection name of its place in the
// board (0 when its board does not list it).
void drawElement(CXMLElement& element);
