#pragma once
// Assembly of the board scene: the draw order of a board, the placement of
// each element with its component model, the highlight of the selected
// element and the selection names that picking turns back into elements.

#include "scene/SceneMesh.h"

class CXMLBoard;
class CXMLElement;

// The element drawn highlighted (lit by GL_LIGHT2 in addition), or none. The
// scene only compares elements with it; the viewer's pick sets it.
extern CXMLElement* selectedElement;

// Selection name of the element at index i of the board's Elements: i + 1, so
// it is never 0 and unique within the board.
unsigned int pickNameForIndex(unsigned int index);

// The element that a selection name stands for, or none when the name names
// no element of this board.
CXMLElement* elementForPickName(const CXMLBoard* board, unsigned int name);

// Draws the board as its objects draw themselves, every via, pad, land and
// the body worked out anew (CXMLBoard::draw replays them from display lists
// instead, with the same result).
void drawBoardUncached(CXMLBoard& board);

// The board's geometry as drawBoardUncached draws it, but kept in a mesh and in
// board millimetres (not centred), under the render flags in force.
SceneMesh boardMesh(CXMLBoard& board);

// Draws one element with the given selection name around its model: the model
// in the element's placement (turned over when mirrored), then its pads and
// lands in board coordinates. An element without a package draws nothing.
void drawElement(CXMLElement& element, unsigned int pickName);
