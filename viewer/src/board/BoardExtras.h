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

// A body built from a part's footprint, for a part without a model of its
// own: a box over its fabrication or courtyard outline, else its pads, in the
// element's frame (scene units, y upwards, as its model would be placed).
struct PartBody {
  bool Derived = false;  // false: nothing could be derived, the "unknown" model stands in
  float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
  float Height = 0;
  float Colour[3] = {0.8f, 0.8f, 0.8f};
};

struct BoardExtras {
  std::vector<LayerTriangles> Pads;   // pad outlines with their holes
  std::vector<LayerTriangles> Zones;  // filled copper polygons
  std::vector<LayerTriangles> Silk;   // silkscreen
  std::vector<PartBody> Parts;  // one an element, in the board's element order
  double ThicknessMm = 1.6;
  float Mask[3] = {0.07f, 0.36f, 0.16f};  // solder-mask colour
};
