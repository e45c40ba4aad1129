#pragma once
// The board body: a slab between z = 0 and z = -0.01 bounded by the outline
// (the board-level wires on layer 20), and the centring it decides.

#include "board/CXMLWire.h"  // kOutlineLayer

class CXMLBoard;
class GeometrySink;
struct SceneContext;

// Translation that centres the board: minus the middle of the box around
// every outline end point, in scene units (none without an outline).
struct BoardCentring {
  double x = 0, y = 0;
};
BoardCentring boardCentring(const CXMLBoard& board);

// Applies the centring translation to the sink's current matrix.
void centreBoard(GeometrySink& sink, const CXMLBoard& board);

// Draws the top and bottom faces and a wall along every outline wire, in the
// body colour with the board alpha. Wires that run end to end form one loop;
// loops inside others are cut out (odd winding), and crossing or touching
// outline edges get new vertices where they meet.
void drawBoardBody(const SceneContext& context, const CXMLBoard& board);

// The same drawn on OpenGL with the window's settings (see WindowContext.h).
void drawBoardBody(const CXMLBoard& board);
