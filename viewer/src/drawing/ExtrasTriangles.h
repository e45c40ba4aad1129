#pragma once
// The areas of a board's extras as triangles, made on first use and kept
// with the extras, so that reading a board costs no triangulation and every
// later drawing (a list compiled again, a mesh, an export) reuses them.

#include <vector>

#include "board/BoardExtras.h"

// Triangles on one layer: two floats (x, y in scene units, y upwards) a
// vertex, three vertices a triangle, each counter-clockwise.
struct LayerTriangles {
  int Layer = 1;
  std::vector<float> XY;
};

struct ExtrasTriangles {
  std::vector<LayerTriangles> Pads;
  std::vector<LayerTriangles> Zones;
  std::vector<LayerTriangles> Silk;
};

// The triangles covering each area of sets, layer by layer.
std::vector<LayerTriangles> triangulateAreas(const std::vector<LayerAreas>& sets);

// The extras' triangles, made now when they were not yet.
const ExtrasTriangles& extrasTriangles(const BoardExtras& extras);
