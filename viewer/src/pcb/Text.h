#pragma once
// A text of the board model with everything needed to draw it: what it says
// (variables not yet expanded), where and how it is set.

#include <string>
#include <vector>

#include "pcb/Geometry.h"

namespace pcb {

struct Text {
  // Where the text comes from: a board text, or a part's reference, value,
  // other field or own text.
  enum Kind { BoardText, Reference, Value, Field, PartText } Source = BoardText;
  std::string Name;     // a field's name ("Reference", "Footprint", ...); empty for texts
  std::string Content;  // as written: "${REFERENCE}", "%V" and board variables unexpanded
  int Layer = NoLayer;
  Point At;             // the anchor; in the part's frame for a part's text
  double Angle = 0;     // as the file writes it
  Point Size{1, 1};     // glyph width and height
  double Thickness = 0.15;  // stroke width
  enum Justify { Left = -1, Centre = 0, Right = 1 } Horizontal = Centre;
  enum Align { Top = -1, Middle = 0, Bottom = 1 } Vertical = Middle;
  bool Mirrored = false;
  bool Italic = false;
  bool Bold = false;
  bool Hidden = false;
  bool Knockout = false;
  bool KeepUpright = true;   // a part's text is turned back when it would read upside down
  std::string Face;          // a TrueType face's name; empty for the stroke font
  // The outlines the file keeps for a text in a TrueType face, already
  // placed on the board: each polygon its outline then its holes.
  std::vector<std::vector<Contour>> RenderCache;
  // A text box: its corners (a rectangle or a turned one) and border.
  bool Box = false;
  std::vector<Point> BoxCorners;
  bool BoxBorder = false;
  double BoxBorderWidth = 0;
};

}  // namespace pcb
