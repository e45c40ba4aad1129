#pragma once
// What a board from another EDA tool shows beyond the board objects: the
// true outlines of pads, copper polygons, silkscreen, the board's thickness
// and solder-mask colour. Plain data, triangulated when the board is read.

#include <vector>

// Triangles on one layer: two floats (x, y in scene units, y upwards) a
// vertex, three vertices a triangle.
struct LayerTriangles {
  int Layer = 1;  // copper layer 1 (top) .. 16 (bottom); silkscreen: 1 top, 16 bottom
  std::vector<float> XY;
};

struct BoardExtras {
  std::vector<LayerTriangles> Pads;   // pad outlines with their holes
  std::vector<LayerTriangles> Zones;  // filled copper polygons
  std::vector<LayerTriangles> Silk;   // silkscreen
  double ThicknessMm = 1.6;
  float Mask[3] = {0.07f, 0.36f, 0.16f};  // solder-mask colour
};
