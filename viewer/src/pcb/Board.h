#pragma once
// The board model: what a board file says of a board, as plain data in
// millimetres, with no drawing state. Every reader fills it; the drawing,
// the commands and the exports read it.

#include <string>
#include <vector>

#include "pcb/Copper.h"
#include "pcb/Parts.h"
#include "pcb/Stackup.h"

namespace pcb {

// Solder-mask rules of the board's setup.
struct MaskSetup {
  double PadClearance = 0;         // pad_to_mask_clearance: how far openings grow past pads
  bool TentViasFront = true, TentViasBack = true;
};

struct Board {
  int Version = 0;
  std::string Generator;
  double Thickness = 1.6;  // as the general section says; see boardThickness
  std::vector<LayerInfo> Layers;
  LayerSet Copper = layerBit(FrontCopper) | layerBit(BackCopper);
  Stackup Stack;
  MaskSetup Mask;
  std::vector<Property> TextVariables;  // the board's own ${NAME} values
  std::vector<std::string> Nets;  // by net code
  std::vector<Part> Parts;
  std::vector<Track> Tracks;
  std::vector<TrackArc> Arcs;
  std::vector<Via> Vias;
  std::vector<Zone> Zones;
  std::vector<Shape> Shapes;  // board graphics on every layer, Edge.Cuts among them
  std::vector<Text> Texts;    // board texts
  std::vector<EmbeddedFile> EmbeddedFiles;
};

// The board's thickness: the stack-up's layers added, else the general
// section's, else 1.6 mm.
double boardThickness(const Board& board);

// A copper layer and how deep it lies: from the board's top face to the
// copper's top, in millimetres.
struct CopperDepth {
  int Layer = FrontCopper;
  double Depth = 0;
};

// Every copper layer of the board, front to back, with its depth: where the
// stack-up names it, its layers above added up; else spaced evenly between
// the faces in the order of the layers. The front lies at 0, the back at
// boardThickness.
std::vector<CopperDepth> copperDepths(const Board& board);

// The layer a stack-up entry or an item names: its canonical name, else the
// name its user gave it in the layer table; NoLayer when neither.
int layerNamed(const Board& board, const std::string& name);

// The colour the stack-up gives the layer named `name` ("F.Mask",
// "F.SilkS"), as written; empty when none.
std::string stackColour(const Board& board, const std::string& name);

}  // namespace pcb
