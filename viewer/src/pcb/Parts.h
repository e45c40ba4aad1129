#pragma once
// Parts of the board model: placed footprints with their pads, graphics,
// texts and model entries. A part's pads and graphics are in its own frame.

#include <string>
#include <vector>

#include "pcb/Copper.h"
#include "pcb/Text.h"

namespace pcb {

struct Pad {
  enum Kind { Smd, ThroughHole, NonPlated, Connect } Type = Smd;
  // Octagon and Offset (a long pad reaching to one side of its hole) are the
  // XML boards' own forms.
  enum Form { Circle, Rect, Oval, RoundRect, Trapezoid, Custom, Octagon, Offset } Shape = Circle;
  std::string Number;
  Point At;            // in the part's frame
  double Angle = 0;    // the pad's own rotation on the board (includes the part's)
  Point Size;
  Point Drill;         // X = Y for a round hole; 0 when none
  bool DrillOval = false;
  Point DrillOffset;   // where the copper lies from the hole, in the pad's frame
  LayerSet Layers = 0;
  double Elongation = 0;      // Oval and Offset pads of XML boards: percent of the width added
  double RoundRatio = 0;      // RoundRect: corner radius / smaller side
  double ChamferRatio = 0;    // chamfer / smaller side
  enum : unsigned { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8 };
  unsigned Chamfered = 0;     // corners cut by ChamferRatio
  Point Delta;                // Trapezoid: the rect_delta widths
  Form Anchor = Circle;       // Custom: the anchor pad's shape
  std::vector<pcb::Shape> Primitives;  // Custom: in the pad's frame
  bool HasMaskMargin = false;  // the pad's own solder-mask margin, else the part's or the board's
  double MaskMargin = 0;
  std::string Net;
};

// A 3D model entry of a part.
struct ModelEntry {
  std::string Path;  // as written, variables not expanded; a library model's name for XML boards
  Vector3d Offset;   // millimetres
  Vector3d Scale{1, 1, 1};
  Vector3d Rotate;   // degrees about x, y, z
  double Opacity = 1;
  bool Hidden = false;
};

struct Property {
  std::string Name, Value;
};

// A file the board or a part keeps inside itself, named by model entries as
// "kicad-embed://NAME". Data is as written: base64 of zstd-compressed bytes,
// decoded when a model needs it.
struct EmbeddedFile {
  std::string Name;
  std::string Type;  // model, font, datasheet, worksheet, other
  std::string Data;  // base64 text, without its bars and white space
  std::string Checksum;
};

struct Part {
  std::string Name;  // library id, e.g. "Resistor_SMD:R_0603"
  int Layer = FrontCopper;  // FrontCopper or BackCopper: the side it sits on
  Point At;
  double Angle = 0;
  std::string Reference, Value;
  std::vector<Property> Properties;
  // Attributes.
  bool Smd = false, ThroughHole = false;
  bool BoardOnly = false;       // no part is mounted: a logo, a test point, a fiducial
  bool ExcludeFromBom = false;
  bool DoNotPopulate = false;
  bool HasMaskMargin = false;   // the part's solder-mask margin for its pads
  double MaskMargin = 0;
  std::vector<Shape> Shapes;
  std::vector<Pad> Pads;
  std::vector<Text> Texts;      // reference, value, visible fields and own texts
  std::vector<ModelEntry> Models;
  std::vector<Zone> Zones;
  std::vector<EmbeddedFile> EmbeddedFiles;  // searched before the board's
};

}  // namespace pcb
