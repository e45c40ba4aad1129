#include "look/SideAreas.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "look/Outlines.h"

namespace look {

namespace {

using namespace ClipperLib;

// Cells of the index of openings, in nanometres.
constexpr cInt kCellNm = 2000000;
// A ring reaching over more cells than this is taken without looking.
constexpr cInt kMaxCells = 4096;

void append(Paths& to, const Paths& from) { to.insert(to.end(), from.begin(), from.end()); }

struct Box {
  cInt minX = std::numeric_limits<cInt>::max(), minY = minX;
  cInt maxX = std::numeric_limits<cInt>::min(), maxY = maxX;
  void take(const Path& path) {
    for (const IntPoint& p : path) {
      minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
      minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
    }
  }
};

cInt cell(cInt v) { return v >= 0 ? v / kCellNm : -((-v + kCellNm - 1) / kCellNm); }

// The rings that reach into the boxes of `area`, found through a grid of
// the area's boxes: only those can meet the area.
Paths ringsNear(const Paths& rings, const Paths& area) {
  if (area.empty()) return {};
  std::unordered_set<uint64_t> cells;
  auto key = [](cInt x, cInt y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); };
  for (const Path& ring : area) {
    Box b;
    b.take(ring);
    for (cInt x = cell(b.minX); x <= cell(b.maxX); ++x)
      for (cInt y = cell(b.minY); y <= cell(b.maxY); ++y) cells.insert(key(x, y));
  }
  Paths out;
  for (const Path& ring : rings) {
    Box b;
    b.take(ring);
    const cInt x0 = cell(b.minX), x1 = cell(b.maxX), y0 = cell(b.minY), y1 = cell(b.maxY);
    bool near = (x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells;
    for (cInt x = x0; x <= x1 && !near; ++x)
      for (cInt y = y0; y <= y1 && !near; ++y) near = cells.count(key(x, y)) != 0;
    if (near) out.push_back(ring);
  }
  return out;
}

// Everything gathered as filled rings, which may overlap: fills as they
// are, straight strokes as slots of their own, other strokes thickened a
// width at a time. Uniting them is left to the pass that uses them.
Paths ringsOf(const AreaBuilder& area) {
  Paths out = area.fills();
  for (const auto& [width, lines] : area.strokes()) {
    Paths bent;
    for (const Path& line : lines)
      if (line.size() == 2)
      {
        Path slot = toPath(strokeOutline({line[0].X / kNmPerMm, line[0].Y / kNmPerMm},
                                         {line[1].X / kNmPerMm, line[1].Y / kNmPerMm}, double(width) / kNmPerMm));
        if (Area(slot) < 0) ReversePath(slot);
        out.push_back(std::move(slot));
      }
      else
        bent.push_back(line);
    if (!bent.empty()) append(out, thicken(bent, width));
  }
  return out;
}

// Everything outside the outline within a box around the outline and the
// rings: a box with the outline's rings turned back, which fill the box
// less the board under the non-zero rule.
Paths outsideOf(const Paths& outline, const Paths& rings) {
  Box b;
  for (const Path& ring : outline) b.take(ring);
  for (const Path& ring : rings) b.take(ring);
  const cInt m = cInt(kNmPerMm);
  Paths out{{{b.minX - m, b.minY - m}, {b.maxX + m, b.minY - m}, {b.maxX + m, b.maxY + m}, {b.minX - m, b.maxY + m}}};
  for (Path ring : outline) {
    ReversePath(ring);
    out.push_back(std::move(ring));
  }
  return out;
}

}  // namespace

void workOutSide(const SideAreas& areas, const Paths& outline, const Paths& holes, Side& side) {
  const Paths openings = areas.Openings.build();
  Paths maskCut = openings;
  append(maskCut, areas.MaskHoles.fills());
  side.Mask = toPolygons(subtract(outline, maskCut));
  side.Openings = toPolygons(openings);

  // Copper in the openings less the holes is bare: only copper near an
  // opening can be. Copper outside both is covered: one pass over the copper
  // that may be, which unites it too.
  const Paths copper = ringsOf(areas.Copper);
  const Paths bareArea = subtract(openings, holes);
  Paths nearOpenings = ringsNear(copper, bareArea);
  append(nearOpenings, ringsOf(areas.BareCopper));
  const Paths exposed = intersect(nearOpenings, bareArea);
  Paths bare = openings;
  append(bare, holes);
  side.ExposedCopper = toPolygons(exposed);
  side.CoveredCopper = toPolygons(uniteLess(copper, bare));

  // Silkscreen leaves bare copper, holes and whatever lies off the board.
  const Paths silk = ringsOf(areas.Silk);
  Paths silkCut = exposed;
  append(silkCut, holes);
  if (!outline.empty()) append(silkCut, outsideOf(outline, silk));
  side.Silk = toPolygons(uniteLess(silk, silkCut));
}

}  // namespace look
