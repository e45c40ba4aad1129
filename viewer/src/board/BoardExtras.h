#pragma once
// What a board from another EDA tool shows beyond the board objects: the
// true outlines of pads, copper polygons, silkscreen, the board's thickness
// and solder-mask colour. Plain data: the areas stay polygons, and the
// drawing triangulates them when it first needs them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kicad/KicadModelEntries.h"
#include "vrml/VrmlModel.h"

// Filled areas on one layer. Each area is one or more closed contours under
// the odd winding rule (a contour inside another is a hole); its points are
// x, y pairs in scene units, y upwards. Kept flat: one array of points for
// the whole layer, with where each contour and each area ends.
struct LayerAreas {
  int Layer = 1;  // copper layer 1 (top) .. 16 (bottom); silkscreen: 1 top, 16 bottom
  std::vector<float> XY;
  std::vector<uint32_t> ContourEnds;  // one a contour: the index in XY just past its last point
  std::vector<uint32_t> AreaEnds;     // one an area: the index in ContourEnds just past its last contour

  // Adds the point x, y to the contour being built.
  void point(double x, double y) {
    XY.push_back(static_cast<float>(x));
    XY.push_back(static_cast<float>(y));
  }
  // Ends the contour being built (dropped when it has fewer than three points).
  void endContour() {
    const uint32_t start = ContourEnds.empty() ? 0 : ContourEnds.back();
    if (XY.size() - start < 6) {
      XY.resize(start);
      return;
    }
    ContourEnds.push_back(static_cast<uint32_t>(XY.size()));
  }
  // Ends the area being built (dropped when it has no contour).
  void endArea() {
    const uint32_t lastAreaEnd = AreaEnds.empty() ? 0 : AreaEnds.back();
    if (ContourEnds.size() > lastAreaEnd) AreaEnds.push_back(static_cast<uint32_t>(ContourEnds.size()));
  }
  size_t areaCount() const { return AreaEnds.size(); }
};

struct ExtrasTriangles;  // the areas triangulated, made and used by the drawing
struct LookMesh;         // the board's look triangulated, made and used by the drawing
struct LookInner;        // its inner copper triangulated, made only when seen
struct PartPadSheets;    // its parts' pads triangulated, for picking

// A body built from a part's footprint, for a part without a model of its
// own: a box over its fabrication or courtyard outline, else its pads, in the
// element's frame (scene units, y upwards, as its model would be placed).
struct PartBody {
  bool Derived = false;  // false: nothing could be derived, the "unknown" model stands in
  // Nothing stands on the board: the footprint names no model to show (a
  // logo, a test point, a fiducial, edge contacts) or has only holes without
  // copper (a mounting hole). Neither a derived body nor a stand-in is drawn.
  bool NothingStands = false;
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

// A copper layer of the board and how deep it lies: from the board's top
// face to the copper's top, in millimetres, as the stack-up orders it.
struct CopperLayerDepth {
  int Layer = 1;       // the viewer's copper layer number
  double DepthMm = 0;  // 0 for the front copper, the board's thickness for the back
  std::string Name;    // "F.Cu", "In7.Cu", ...
};

struct BoardExtras {
  std::vector<LayerAreas> Pads;   // pad outlines with their holes
  std::vector<LayerAreas> Zones;  // filled copper polygons
  std::vector<LayerAreas> Silk;   // silkscreen
  std::vector<PartBody> Parts;  // one an element, in the board's element order
  std::vector<std::vector<PartModel>> Models;  // one list an element, in the same order
  std::vector<kicad::ModelProblem> MissingModels;  // model entries not shown, with why; one an entry
  // The models are still being read (in the background): the parts show
  // nothing yet, neither a derived body nor a stand-in.
  bool ModelsPending = false;
  // No model files were looked for (a quick preview): the derived bodies show
  // the parts as plain solids, not as stand-ins for missing models.
  bool ModelsLeftOut = false;
  double ThicknessMm = 1.6;
  std::vector<CopperLayerDepth> CopperLayers;  // every copper layer, front to back
  // Copper tracks as the file has them, straight and arc alike (the drawing
  // gets an arc as several wires); -1 when the board's wires are its tracks.
  long Tracks = -1;
  float Mask[3] = {0.12f, 0.75f, 0.32f};  // solder-mask colour: the body's, green unless the board says otherwise
  // The areas' triangles, kept once the drawing has made them.
  mutable std::shared_ptr<const ExtrasTriangles> Triangles;
  // The board's look and its triangles, kept once the drawing has made them.
  mutable std::shared_ptr<const LookMesh> Look;
  mutable std::shared_ptr<const LookMesh> LookWithoutTexts;  // made only when texts are hidden
  // The look's inner copper, made only once a drawing sees it (through a
  // translucent body, or with no view, as exports draw).
  mutable std::shared_ptr<const LookInner> Inner;
  mutable std::shared_ptr<const LookInner> InnerWithoutTexts;
  mutable std::shared_ptr<const PartPadSheets> PadSheets;    // made on the first pick
};
