#pragma once
// Copper of the board model that belongs to no part: tracks, arcs, vias and
// zones, each on its copper layers.

#include <string>
#include <vector>

#include "pcb/Geometry.h"

namespace pcb {

struct Track {
  Point Start, End;
  double Width = 0;
  int Layer = FrontCopper;  // NoLayer: on no layer of the model, see FileLayer
  std::string Net;
  // The file's own number of the layer of a track on none of the model's
  // layers: an XML board's wire that names no layer (0) or one below 1, which
  // the format draws as copper above the front, the lower the higher.
  int FileLayer = 0;
};

struct TrackArc {
  Point Start, Mid, End;
  double Width = 0;
  int Layer = FrontCopper;
  std::string Net;
};

// Whether the solder mask covers a via on a side: as the board's setup says,
// or as the via itself says.
enum class Tenting { FromBoard, Covered, Open };

struct Via {
  enum Kind { Through, Blind, Micro } Type = Through;
  enum Form { Round, Square, Octagon } Shape = Round;
  Point At;
  double Size = 0, Drill = 0;
  int From = FrontCopper, To = BackCopper;  // the copper layers it joins; it spans those between
  Tenting Front = Tenting::FromBoard, Back = Tenting::FromBoard;
  std::string Net;
};

struct Zone {
  std::string Net;
  LayerSet Layers = 0;
  bool RuleArea = false;  // keep-out or rule area: never filled
  std::vector<Contour> Outlines;  // first the outline, then cut-outs
  struct Fill {
    int Layer = NoLayer;
    Contour Points;  // holes joined to the outline by zero-width cuts
  };
  std::vector<Fill> Fills;
};

}  // namespace pcb
