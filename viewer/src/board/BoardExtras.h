#pragma once
// What a board from another EDA tool shows beyond the board objects: its
// parts' derived bodies and 3D models, the models it misses, the board's
// thickness and copper depths, and its look once the drawing has made it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kicad/KicadModelEntries.h"
#include "vrml/VrmlModel.h"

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
  // The board's look and its triangles, kept once the drawing has made them.
  mutable std::shared_ptr<const LookMesh> Look;
  mutable std::shared_ptr<const LookMesh> LookWithoutTexts;  // made only when texts are hidden
  // The look's inner copper, made only once a drawing sees it (through a
  // translucent body, or with no view, as exports draw).
  mutable std::shared_ptr<const LookInner> Inner;
  mutable std::shared_ptr<const LookInner> InnerWithoutTexts;
  mutable std::shared_ptr<const PartPadSheets> PadSheets;    // made on the first pick
};
