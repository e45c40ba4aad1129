#pragma once
// The geometry of a faithful picture of a board, per side, in millimetres on
// the board's plane (x to the right, y downwards, as board files write it):
// the solder mask with its openings, copper under the mask and copper left
// bare, silkscreen clipped at the openings, the holes with their plating,
// and the colours the stack-up gives them. Plain data; the drawing
// triangulates and extrudes it.

#include <string>
#include <vector>

#include "look/LookColours.h"
#include "pcb/Board.h"
#include "text/TextShapes.h"

namespace look {

using Point = text::Point;
using Polygon = text::Polygon;  // an outline and its holes

// What one outer side of the board shows.
struct Side {
  std::vector<Polygon> Mask;           // the board's outline with the openings and holes cut out
  std::vector<Polygon> Openings;       // where the mask is open
  // Copper is united net by net: pieces of different nets that overlap (a
  // short the board's checks would report) stay separate polygons.
  std::vector<Polygon> CoveredCopper;  // copper under the mask
  std::vector<Polygon> ExposedCopper;  // copper in the openings: drawn in the finish's colour
  std::vector<Polygon> Silk;           // silkscreen, clipped at exposed copper, holes and the outline
  Colour MaskColour, CoveredColour, FinishColour, SilkColour;
};

// Copper of one inner layer, as separate pieces (tracks, arcs, zone fills, pads, via rings): not united, since
// the drawing fills each piece in the same colour at the same depth.
struct CopperSheet {
  int Layer = 1;            // pcb layer role: In1.Cu .. In30.Cu
  double Depth = 0;         // depth of the copper below the front face, in mm (from pcb::copperDepths)
  std::vector<Polygon> Pieces;
};

// A drilled hole as the drawing extrudes it.
struct Hole {
  Point At;            // centre on the board
  Point Size;          // drill: width along Angle and height across; equal for a round hole
  bool Slot = false;   // an oblong hole (ends rounded)
  double Angle = 0;    // degrees counter-clockwise as seen from the front
  bool Plated = false; // plated holes have a copper barrel
  Point Ring;          // outer size of the copper about a plated hole; 0 when none
  bool Via = false;
  int From = pcb::FrontCopper, To = pcb::BackCopper;  // the copper layers it joins
  double Top = 0, Bottom = 0;  // depths of its ends below the front face, in mm
};

struct BoardLook {
  Side Front, Back;
  std::vector<Polygon> Outline;  // the board's shape with its cut-outs
  std::vector<Polygon> Faces;  // the outline with every hole cut out: the body's top and bottom faces
  std::vector<CopperSheet> Inner;  // inner copper layers, front to back
  std::vector<Hole> Holes;
  Colour Body;                   // the body's edge colour
  double Thickness = 1.6;
  std::vector<std::string> Warnings;  // what could not be drawn as asked (no outline, a missing face)
};

// What a look leaves out.
struct LookOptions {
  bool Texts = true;  // false: no texts on silkscreen or copper
  bool Inner = true;  // false: no inner copper (BoardLook::Inner left empty)
};

// Works out the look of both sides of the board.
BoardLook buildBoardLook(const pcb::Board& board, const LookOptions& options = {});

}  // namespace look
