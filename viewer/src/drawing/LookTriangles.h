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

// The look without its inner copper, which is made apart (LookInner): most
// drawings do not see it.
struct LookMesh {
  look::BoardLook Look;
  LookSideTriangles Front, Back;
  SheetTriangles Faces;  // the body's faces, holes cut out
};

struct LookInner {
  std::vector<LookInnerTriangles> Layers;  // front to back, only those with copper
};

// A ring of the look (millimetres, y down) as scene points: x, y pairs in
// scene units, y upwards.
std::vector<double> sceneRing(const text::Contour& ring);

// The triangles of the polygons (millimetres, y down) in scene units.
SheetTriangles triangulatePolygons(const std::vector<look::Polygon>& polygons);

// The triangles of every area of look (which the mesh keeps as well), its
// inner copper left out.
LookMesh triangulateLook(look::BoardLook look);
// The triangles of the inner copper sheets.
LookInner triangulateInner(const std::vector<look::CopperSheet>& sheets);

// The look of board kept with its extras, with or without its texts, made
// now when it was not yet.
const LookMesh& lookMesh(const BoardExtras& extras, const pcb::Board& board, bool texts = true);
// The inner copper of board kept with its extras the same way.
const LookInner& lookInner(const BoardExtras& extras, const pcb::Board& board, bool texts = true);
