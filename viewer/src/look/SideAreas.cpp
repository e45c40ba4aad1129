#include "look/SideAreas.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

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

// An area's rings in a grid of cells, to find those that may meet other
// rings: their boxes overlap (or touch).
class RingGrid {
 public:
  explicit RingGrid(const Paths& rings) : rings_(rings), boxes_(rings.size()) {
    for (size_t i = 0; i < rings.size(); ++i) {
      boxes_[i].take(rings[i]);
      const Span s = span(boxes_[i]);
      if (s.cells() > kMaxCells) {
        everywhere_.push_back(i);
        continue;
      }
      for (cInt x = s.x0; x <= s.x1; ++x)
        for (cInt y = s.y0; y <= s.y1; ++y) cells_[key(x, y)].push_back(i);
    }
  }

  // The rings whose boxes meet the box of a ring of `near`. Rings apart
  // from all of them change no union, difference or intersection with
  // `near`, and only make Clipper's sweep longer.
  Paths near(const Paths& near) const {
    std::vector<char> taken(rings_.size(), 0);
    for (const Path& ring : near) {
      Box b;
      b.take(ring);
      visit(b, [&](size_t i) { taken[i] = 1; return false; });
    }
    Paths out;
    for (size_t i = 0; i < rings_.size(); ++i)
      if (taken[i]) out.push_back(rings_[i]);
    return out;
  }

  // Whether the box of a ring of the grid meets the box of `ring`.
  bool reaches(const Path& ring) const {
    Box b;
    b.take(ring);
    return visit(b, [](size_t) { return true; });
  }

 private:
  struct Span {
    cInt x0, y0, x1, y1;
    cInt cells() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
  };
  static Span span(const Box& b) { return {cell(b.minX), cell(b.minY), cell(b.maxX), cell(b.maxY)}; }
  static uint64_t key(cInt x, cInt y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); }
  static bool meet(const Box& a, const Box& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
  }

  // Calls found(i) for each ring i whose box meets b (a ring may come more
  // than once) until it returns true; true when it did.
  template <typename Found>
  bool visit(const Box& b, const Found& found) const {
    for (size_t i : everywhere_)
      if (meet(boxes_[i], b) && found(i)) return true;
    const Span s = span(b);
    if (s.cells() > kMaxCells) {
      for (size_t i = 0; i < rings_.size(); ++i)
        if (meet(boxes_[i], b) && found(i)) return true;
      return false;
    }
    for (cInt x = s.x0; x <= s.x1; ++x)
      for (cInt y = s.y0; y <= s.y1; ++y) {
        const auto cellRings = cells_.find(key(x, y));
        if (cellRings == cells_.end()) continue;
        for (size_t i : cellRings->second)
          if (meet(boxes_[i], b) && found(i)) return true;
      }
    return false;
  }

  const Paths& rings_;
  std::vector<Box> boxes_;
  std::unordered_map<uint64_t, std::vector<size_t>> cells_;
  std::vector<size_t> everywhere_;  // rings too large to file by cell
};

// What was gathered, in groups whose boxes (strokes grown by their pen)
// share no cell with another group's: groups that cannot meet, to be
// worked out one at a time, each with the few other rings near it. One
// group when something is too large to file.
std::vector<AreaBuilder> groupsOf(const AreaBuilder& area) {
  struct Item {
    const Path* path;
    cInt width;  // 0 for a fill
  };
  std::vector<Item> items;
  for (const Path& ring : area.fills()) items.push_back({&ring, 0});
  for (const auto& [width, lines] : area.strokes())
    for (const Path& line : lines) items.push_back({&line, width});
  std::vector<size_t> parent(items.size());
  for (size_t i = 0; i < parent.size(); ++i) parent[i] = i;
  auto root = [&](size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  std::unordered_map<uint64_t, size_t> owner;  // a cell and an item in it
  for (size_t i = 0; i < items.size(); ++i) {
    Box b;
    b.take(*items[i].path);
    const cInt pen = items[i].width / 2 + 1;
    const cInt x0 = cell(b.minX - pen), x1 = cell(b.maxX + pen), y0 = cell(b.minY - pen), y1 = cell(b.maxY + pen);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells) return {area};
    for (cInt x = x0; x <= x1; ++x)
      for (cInt y = y0; y <= y1; ++y) {
        const auto [found, added] = owner.emplace((uint64_t(uint32_t(x)) << 32) | uint32_t(y), i);
        if (!added) parent[root(i)] = root(found->second);
      }
  }
  std::unordered_map<size_t, size_t> group;  // a root and its group
  std::vector<AreaBuilder> out;
  for (size_t i = 0; i < items.size(); ++i) {
    const auto [found, added] = group.emplace(root(i), out.size());
    if (added) out.emplace_back();
    AreaBuilder& to = out[found->second];
    if (items[i].width == 0)
      to.add({*items[i].path});
    else
      to.stroke(*items[i].path, double(items[i].width) / kNmPerMm);
  }
  return out;
}

// Everything gathered as filled rings, which may overlap: fills as they
// are, strokes thickened a width at a time, or, when `slots`, straight
// ones as slots of their own (their round ends a few points finer than
// Clipper's: a few millionths more area). Uniting them is left to the
// pass that uses them.
Paths ringsOf(const AreaBuilder& area, bool slots) {
  Paths out = area.fills();
  for (const auto& [width, lines] : area.strokes()) {
    Paths bent;
    for (const Path& line : lines) {
      if (!slots || line.size() != 2) {
        bent.push_back(line);
        continue;
      }
      Path slot = toPath(strokeOutline({line[0].X / kNmPerMm, line[0].Y / kNmPerMm},
                                       {line[1].X / kNmPerMm, line[1].Y / kNmPerMm}, double(width) / kNmPerMm));
      if (Area(slot) < 0) ReversePath(slot);
      out.push_back(std::move(slot));
    }
    if (!bent.empty()) append(out, thicken(bent, width));
  }
  return out;
}

// Everything outside an area (a clean union, such as Clipper returns)
// within a box around it and the rings: the box with the area's rings
// turned back, which fill the box less the area under the non-zero rule.
Paths outsideOf(const Paths& area, const Paths& rings) {
  Box b;
  for (const Path& ring : area) b.take(ring);
  for (const Path& ring : rings) b.take(ring);
  const cInt m = cInt(kNmPerMm);
  Paths out{{{b.minX - m, b.minY - m}, {b.maxX + m, b.minY - m}, {b.maxX + m, b.maxY + m}, {b.minX - m, b.maxY + m}}};
  for (Path ring : area) {
    ReversePath(ring);
    out.push_back(std::move(ring));
  }
  return out;
}

}  // namespace

Paths cutOut(const Paths& outline, const AreaBuilder& cuts) {
  if (outline.empty()) return {};
  // Cells that the outline's edges pass through (their boxes' cells).
  std::unordered_map<uint64_t, char> edgeCells;
  auto key = [](cInt x, cInt y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); };
  for (const Path& ring : outline)
    for (size_t i = 0; i < ring.size(); ++i) {
      Box b;
      b.take({ring[i], ring[(i + 1) % ring.size()]});
      if ((cell(b.maxX) - cell(b.minX) + 1) * (cell(b.maxY) - cell(b.minY) + 1) > kMaxCells)
        return subtract(outline, cuts.build());
      for (cInt x = cell(b.minX); x <= cell(b.maxX); ++x)
        for (cInt y = cell(b.minY); y <= cell(b.maxY); ++y) edgeCells[key(x, y)] = 1;
    }
  // A group clear of the outline's edges lies wholly inside the board or
  // wholly off it: inside, its rings turned back are holes of the board as
  // they are. Groups near an edge are cut by Clipper.
  Paths nearEdge, inside;
  for (const AreaBuilder& group : groupsOf(cuts)) {
    const Paths area = group.build();
    if (area.empty()) continue;
    Box b;
    for (const Path& ring : area) b.take(ring);
    bool clear = true;
    for (cInt x = cell(b.minX); x <= cell(b.maxX) && clear; ++x)
      for (cInt y = cell(b.minY); y <= cell(b.maxY) && clear; ++y) clear = !edgeCells.count(key(x, y));
    if (!clear) {
      append(nearEdge, area);
      continue;
    }
    int winding = 0;
    for (const Path& ring : outline)
      if (PointInPolygon(area.front().front(), ring) != 0) winding += Area(ring) > 0 ? 1 : -1;
    if (winding <= 0) continue;  // off the board
    for (Path ring : area) {
      ReversePath(ring);
      inside.push_back(std::move(ring));
    }
  }
  Paths out = subtract(outline, nearEdge);
  append(out, inside);
  return out;
}

void workOutSide(const SideAreas& areas, const Paths& outline, const Paths& holes, Side& side) {
  // Openings united a group at a time.
  Paths openings;
  for (const AreaBuilder& group : groupsOf(areas.Openings)) append(openings, group.build());
  AreaBuilder maskCut = areas.MaskHoles;
  maskCut.add(openings);
  side.Mask = toPolygons(cutOut(outline, maskCut));
  side.Openings = toPolygons(openings);

  // Copper in the openings less the holes is bare, copper outside both
  // covered; each net on its own, against the openings and holes near it.
  // Bare copper is what remains of copper near an opening once everything
  // outside the openings is cut away.
  const RingGrid openGrid(openings), holeGrid(holes);
  Paths exposed, covered;
  for (const auto& [net, copper] : areas.Nets) {
    const Paths rings = ringsOf(copper.Copper, true);
    Paths all = ringsOf(copper.Bare, true);
    Paths nearOpenings = all;
    for (const Path& ring : rings)
      if (openGrid.reaches(ring)) nearOpenings.push_back(ring);
    append(all, rings);
    const Paths open = openGrid.near(all), drilled = holeGrid.near(all);
    if (!rings.empty()) {
      Paths cut = open;
      append(cut, drilled);
      append(covered, uniteLess(rings, cut));
    }
    if (!nearOpenings.empty() && !open.empty()) {
      Paths cut = outsideOf(open, nearOpenings);
      append(cut, drilled);
      append(exposed, uniteLess(nearOpenings, cut));
    }
  }
  side.ExposedCopper = toPolygons(exposed);
  side.CoveredCopper = toPolygons(covered);

  // Silkscreen leaves bare copper, holes and whatever lies off the board.
  // A group at a time, with the bare copper and holes near it.
  const RingGrid exposedGrid(exposed);
  Paths silk;
  for (const AreaBuilder& builder : groupsOf(areas.Silk)) {
    const Paths group = ringsOf(builder, false);
    Paths cut = exposedGrid.near(group);
    append(cut, holeGrid.near(group));
    if (!outline.empty()) append(cut, outsideOf(outline, group));
    append(silk, uniteLess(group, cut));
  }
  side.Silk = toPolygons(silk);
}

}  // namespace look
