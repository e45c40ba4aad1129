#include "board/BoardTags.h"

#include <cstring>

using namespace BoardTag;

const BoardTagEntry BoardTags[] = {
    {"", Empty},        {"", Unlisted},        {"NAME", Name},     {"LAYER", Layer},
    {"COLOR", Color},   {"NUMBER", Number},    {"X1", X1},         {"Y1", Y1},
    {"X2", X2},         {"Y2", Y2},            {"X", X},           {"Y", Y},
    {"DIAMETER", Diameter}, {"DRILL", Drill},  {"WIDTH", Width},   {"NAME", Name},
    {"ANGLE", Angle},   {"MIRROR", Mirror},    {"VALUE", Value},   {"SHAPE", Shape},
    {"ELONGATION", Elongation}, {"SMD", Smd},  {"DX", DX},         {"DY", DY},
    {"ARC", Arc},       {"XC", XC},            {"YC", YC},         {"RADIUS", Radius},
    {nullptr, 0},
};

int32_t lookupBoardTag(const char* name) {
  if (name[0] == '\0') return Unlisted;  // the empty-named entries match nothing
  for (const BoardTagEntry* entry = BoardTags; entry->Name; ++entry)
    if (std::strcmp(entry->Name, name) == 0) return entry->Id;
  return Unlisted;
}

namespace {

inline bool same(const char* name, const char* rest) { return std::strcmp(name, rest) == 0; }

}  // namespace

int32_t boardElementId(const char* n) {
  // Dispatch on the first character, then compare the rest of the name with
  // the few candidates that start with it.
  switch (n[0]) {
    case 'A':
      if (same(n + 1, "NGLE")) return Angle;
      if (same(n + 1, "REA")) return Area;
      if (same(n + 1, "RC")) return Arc;
      break;
    case 'B':
      if (same(n + 1, "OARD")) return Board;
      break;
    case 'C':
      if (same(n + 1, "OLOR")) return Color;
      break;
    case 'D':
      if (n[1] == 'X' && n[2] == '\0') return DX;
      if (n[1] == 'Y' && n[2] == '\0') return DY;
      if (same(n + 1, "RILL")) return Drill;
      if (same(n + 1, "IAMETER")) return Diameter;
      break;
    case 'E':
      if (same(n + 1, "LEMENTS")) return Elements;
      if (same(n + 1, "LONGATION")) return Elongation;
      break;
    case 'L':
      if (same(n + 1, "AYER")) return Layer;
      if (same(n + 1, "AYERS")) return Layers;
      break;
    case 'M':
      if (same(n + 1, "IRROR")) return Mirror;
      break;
    case 'N':
      if (same(n + 1, "AME")) return Name;
      if (same(n + 1, "UMBER")) return Number;
      break;
    case 'P':
      if (same(n + 1, "AD")) return Pad;
      if (same(n + 1, "ACKAGE")) return Package;
      break;
    case 'R':
      if (same(n + 1, "ADIUS")) return Radius;
      break;
    case 'S':
      if (same(n + 1, "MD")) return Smd;
      if (same(n + 1, "HAPE")) return Shape;
      if (same(n + 1, "IGNALS")) return Signals;
      break;
    case 'V':
      if (same(n + 1, "IAS")) return Vias;
      if (same(n + 1, "ALUE")) return Value;
      break;
    case 'W':
      if (same(n + 1, "IRES")) return Wires;
      if (same(n + 1, "IDTH")) return Width;
      break;
    case 'X':
      if (n[1] == '\0') return X;
      if (n[2] == '\0') {
        if (n[1] == '1') return X1;
        if (n[1] == '2') return X2;
        if (n[1] == 'C') return XC;
      }
      break;
    case 'Y':
      if (n[1] == '\0') return Y;
      if (n[2] == '\0') {
        if (n[1] == '1') return Y1;
        if (n[1] == '2') return Y2;
        if (n[1] == 'C') return YC;
      }
      break;
    default:
      break;
  }
  return Unlisted;
}
