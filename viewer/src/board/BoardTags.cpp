#include "board/BoardTags.h"

#include "xml/TagLookup.h"

using namespace BoardTag;

const BoardTagEntry BoardTags[] = {
    {"BOARD", Board},       {"WIRES", Wires},   {"VIAS", Vias},         {"SIGNALS", Signals},
    {"LAYERS", Layers},     {"AREA", Area},     {"ELEMENTS", Elements}, {"PACKAGE", Package},
    {"PAD", Pad},           {"SMD", Smd},       {"NAME", Name},         {"LAYER", Layer},
    {"COLOR", Color},       {"NUMBER", Number}, {"X1", X1},             {"Y1", Y1},
    {"X2", X2},             {"Y2", Y2},         {"X", X},               {"Y", Y},
    {"DIAMETER", Diameter}, {"DRILL", Drill},   {"WIDTH", Width},       {"ANGLE", Angle},
    {"MIRROR", Mirror},     {"VALUE", Value},   {"SHAPE", Shape},       {"ELONGATION", Elongation},
    {"DX", DX},             {"DY", DY},         {"ARC", Arc},           {"XC", XC},
    {"YC", YC},             {"RADIUS", Radius}, {nullptr, 0},
};

int32_t lookupBoardTag(const char* name) {
  static const TagLookup lookup(BoardTags, Unlisted);
  return lookup.find(name);
}
