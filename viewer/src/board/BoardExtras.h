#pragma once
// What a board from another EDA tool shows beyond the board objects: the
// true outlines of pads, copper polygons, silkscreen, the board's thickness
// and solder-mask colour. Plain data, triangulated when the board is read.

#include <memory>
#include <string>
#include <vector>

#include "vrml/VrmlModel.h"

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
  bool HolesOnly = false;  // pads that are all holes without copper (a mounting hole): nothing stands there
  float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
  float Height = 0;
  float Colour[3] = {0.8f, 0.8f, 0.8f};
};

// A 3D model placed on a part as its file says, in the element's frame:
// scaled, turned and moved (millimetres) before the element's placement.
struct PartModel {
  std::shared_ptr<const vrml::Model> Mesh;
  double Offset[3] = {0, 0, 0};  // mm in the model's frame: x right, y up the board, z away from it
  double Scale[3] = {1, 1, 1};
  double Rotate[3] = {0, 0, 0};  // degrees about x, y, z as the file writes them
};

struct BoardExtras {
  std::vector<LayerTriangles> Pads;   // pad outlines with their holes
  std::vector<LayerTriangles> Zones;  // filled copper polygons
  std::vector<LayerTriangles> Silk;   // silkscreen
  std::vector<PartBody> Parts;  // one an element, in the board's element order
  std::vector<std::vector<PartModel>> Models;  // one list an element, in the same order
  std::vector<std::string> MissingModels;      // model entries no readable file was found for
  double ThicknessMm = 1.6;
  float Mask[3] = {0.12f, 0.75f, 0.32f};  // solder-mask colour: the body's, green unless the board says otherwise
};
