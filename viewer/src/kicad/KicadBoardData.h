#pragma once
// A KiCad board as read from its file, in the file's own terms: millimetres,
// x to the right, y downwards, angles in degrees counter-clockwise as seen on
// the screen. Footprint graphics and pads are in the footprint's frame.

#include <string>
#include <vector>

#include "kicad/KicadLayers.h"

namespace kicad {

struct Point {
  double X = 0, Y = 0;
};

struct Vector3d {
  double X = 0, Y = 0, Z = 0;
};

// A drawn shape: a board graphic, a footprint graphic or a custom pad primitive.
struct Shape {
  enum Kind { Line, Arc, Circle, Rect, Polygon, Curve } Type = Line;
  int Layer = NoLayer;
  double Width = 0;
  bool Filled = false;
  Point Start;  // Line, Arc, Rect: first corner or end; Circle: centre; Curve: first point
  Point Mid;    // Arc: a point on the arc between Start and End
  Point End;    // Line, Arc, Rect: other end; Circle: a point on the circle
  // Polygon: the corners (arcs inside polygons already split into points);
  // Curve: the four Bézier control points.
  std::vector<Point> Points;
};

struct Pad {
  enum Kind { Smd, ThroughHole, NonPlated, Connect } Type = Smd;
  enum Form { Circle, Rect, Oval, RoundRect, Trapezoid, Custom } Shape = Circle;
  std::string Number;
  Point At;            // in the footprint's frame
  double Angle = 0;    // the pad's own rotation on the board (includes the footprint's)
  Point Size;
  Point Drill;         // X = Y for a round hole; 0 when none
  bool DrillOval = false;
  Point DrillOffset;
  LayerSet Layers = 0;
  double RoundRatio = 0;      // RoundRect: corner radius / smaller side
  double ChamferRatio = 0;    // chamfer / smaller side
  enum : unsigned { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8 };
  unsigned Chamfered = 0;     // corners cut by ChamferRatio
  Point Delta;                // Trapezoid: the rect_delta widths
  Form Anchor = Circle;       // Custom: the anchor pad's shape
  std::vector<kicad::Shape> Primitives;  // Custom: in the pad's frame
  std::string Net;
};

struct Model {
  std::string Path;  // as written, variables not expanded
  Vector3d Offset;   // millimetres
  Vector3d Scale{1, 1, 1};
  Vector3d Rotate;   // degrees about x, y, z
  bool Hidden = false;
};

struct Zone {
  std::string Net;
  LayerSet Layers = 0;
  bool RuleArea = false;  // keep-out or rule area: never filled
  std::vector<std::vector<Point>> Outlines;  // first the outline, then cut-outs
  struct Fill {
    int Layer = NoLayer;
    std::vector<Point> Points;  // holes joined to the outline by zero-width cuts
  };
  std::vector<Fill> Fills;
};

struct Property {
  std::string Name, Value;
};

// A file KiCad 9 keeps inside the board or a footprint (embedded_files),
// named by model entries as "kicad-embed://NAME". Data is as written:
// base64 of zstd-compressed bytes, decoded when a model needs it.
struct EmbeddedFile {
  std::string Name;
  std::string Type;  // model, font, datasheet, worksheet, other
  std::string Data;  // base64 text, without its bars and white space
  std::string Checksum;
};

struct Footprint {
  std::string Name;  // library id, e.g. "Resistor_SMD:R_0603"
  int Layer = FrontCopper;  // FrontCopper or BackCopper
  Point At;
  double Angle = 0;
  std::string Reference, Value;
  std::vector<Property> Properties;
  bool Smd = false, ThroughHole = false;  // from its attributes
  std::vector<Shape> Shapes;
  std::vector<Pad> Pads;
  std::vector<Model> Models;
  std::vector<Zone> Zones;
  std::vector<EmbeddedFile> EmbeddedFiles;  // searched before the board's
};

struct Track {
  Point Start, End;
  double Width = 0;
  int Layer = FrontCopper;
  std::string Net;
};

struct TrackArc {
  Point Start, Mid, End;
  double Width = 0;
  int Layer = FrontCopper;
  std::string Net;
};

struct Via {
  enum Kind { Through, Blind, Micro } Type = Through;
  Point At;
  double Size = 0, Drill = 0;
  int From = FrontCopper, To = BackCopper;
  std::string Net;
};

struct LayerInfo {
  int Id = NoLayer;
  int Ordinal = 0;     // the file's number
  std::string Name;    // the canonical name objects use
  std::string Type;    // signal, power, mixed, jumper, user
  std::string UserName;
};

// One layer of the physical stack-up, front to back.
struct StackLayer {
  std::string Name, Type, Colour;
  double Thickness = 0;
};

struct Board {
  int Version = 0;
  std::string Generator;
  double Thickness = 1.6;
  std::string MaskColour;  // as written in the stack-up ("Green", "#1A2B3CFF"); empty when none
  std::vector<LayerInfo> Layers;
  LayerSet Copper = layerBit(FrontCopper) | layerBit(BackCopper);
  std::vector<StackLayer> Stackup;
  std::vector<std::string> Nets;  // by net code
  std::vector<Footprint> Footprints;
  std::vector<Track> Tracks;
  std::vector<TrackArc> Arcs;
  std::vector<Via> Vias;
  std::vector<Zone> Zones;
  std::vector<Shape> Shapes;
  std::vector<EmbeddedFile> EmbeddedFiles;
};

}  // namespace kicad
