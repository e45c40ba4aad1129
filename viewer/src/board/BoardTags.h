// The board file's element names and the ids the board reader keeps in its
// element path.
#pragma once

#include <cstdint>

#include "xml/TagLookup.h"

namespace BoardTag {
enum : int32_t {
  // Object elements.
  Board = 0,
  Wires = 1,
  Vias = 2,
  Signals = 3,
  Layers = 4,
  Area = 5,
  Elements = 12,
  Package = 13,
  Pad = 26,
  Smd = 29,
  // The path's empty marker and the id of an unlisted element.
  Empty = 6,
  Unlisted = 7,
  // Value elements.
  Name = 8,
  Layer = 9,
  Color = 10,
  Number = 11,
  Diameter = 14,
  Drill = 15,
  X1 = 16,
  Y1 = 17,
  X2 = 18,
  Y2 = 19,
  X = 20,
  Y = 21,
  Width = 22,
  Angle = 23,
  Mirror = 24,
  Value = 25,
  Shape = 27,
  Elongation = 28,
  DX = 30,
  DY = 31,
  Arc = 32,
  XC = 33,
  YC = 34,
  Radius = 35,
};
}  // namespace BoardTag

using BoardTagEntry = TagName;

// Every element name the reader knows with its id, ended by an entry whose
// name is null.
extern const BoardTagEntry BoardTags[];

// Id of an element name (case-sensitive); Unlisted when the name is not there.
int32_t lookupBoardTag(const char* name);
