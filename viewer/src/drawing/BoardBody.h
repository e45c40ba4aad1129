#pragma once
// The board body: a slab between z = 0 and the board's thickness below,
// bounded by the outline of the board's model, and the centring it decides.

#include "board/CXMLWire.h"  // kOutlineLayer

class CXMLBoard;
class GeometrySink;
struct DrawContext;

namespace pcb {
struct Board;
}

// Translation that centres the board: minus the middle of the box around
// the points of its model's outline (boardOutlineBox), in scene units (none
// without an outline). A board read without being opened has its model made
// from its records for the purpose.
struct BoardCentring {
  double x = 0, y = 0;
};
BoardCentring boardCentring(const pcb::Board& model);
BoardCentring boardCentring(const CXMLBoard& board);

// Applies the centring translation to the sink's current matrix.
void centreBoard(GeometrySink& sink, const CXMLBoard& board);

// Draws the top and bottom faces and a wall along every straight line of the
// model's outline (Edge.Cuts; an XML board's own wires on layer 20), in the
// body colour with the board alpha, as thick as the context's board. Lines
// that run end to end form one loop, a line that does not start where the
// one before it ended begins the next; loops inside others are cut out (odd
// winding), and crossing or touching outline edges get new vertices where
// they meet. Points lie on the XML boards' grid of file units.
void drawBoardBody(const DrawContext& context, const pcb::Board& model);

// The body of the board's model; a board that has none yet (read without
// being opened) has one made from its records. The plain form draws on
// OpenGL with the window's settings (see WindowContext.h).
void drawBoardBody(const DrawContext& context, const CXMLBoard& board);
void drawBoardBody(const CXMLBoard& board);
