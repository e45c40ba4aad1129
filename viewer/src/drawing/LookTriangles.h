#pragma once
// A board's look (see look/BoardLook.h) with its areas triangulated in scene
// units (x to the right, y upwards), made once per board on first use and
// kept with the board's extras, so that every later drawing (a list compiled
// again, a mesh, an export) reuses it.

#include <vector>

#include "look/BoardLook.h"

struct BoardExtras;
namespace pcb {
struct Board;
}

// Triangles of one sheet: two floats (x, y) a vertex, three vertices a
// triangle, each counter-clockwise seen from above.
using SheetTriangles = std::vector<float>;

struct LookSideTriangles {
  SheetTriangles Mask, Covered, Exposed, Silk;
};

struct LookInnerTriangles {
  int Layer = 1;       // pcb layer role
  double Depth = 0;    // below the front face, mm
  SheetTriangles Copper;
};

struct LookMesh {
  look::BoardLook Look;
  LookSideTriangles Front, Back;
  SheetTriangles Faces;  // the body's faces, holes cut out
  std::vector<LookInnerTriangles> Inner;
};

// The triangles of every area of look (which the mesh keeps as well).
LookMesh triangulateLook(look::BoardLook look);

// The look of board kept with its extras, with or without its texts, made
// now when it was not yet.
const LookMesh& lookMesh(const BoardExtras& extras, const pcb::Board& board, bool texts = true);
