/*
 * Routes every net of a two-layer board on a square grid, one net after another, and records each
 * net's wires and vias. The constructor builds occupancy grids for both layers from the outline's
 * bounding box, the courtyards and the pad copper. routeNet grows each net as a tree from its
 * first pin, and each round runs a Dijkstra search from all tree cells to the cheapest unconnected
 * pin. commitPath turns the cells found into straight wires and vias and marks their copper back
 * into the grid. Each committed track marks its clearance zone, so later nets see earlier ones as
 * obstacles and the net order shapes the result.
 */
#include "Router.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>

namespace {

// Eight compass directions by index: even indices are axis moves (0 +x, 2 +y, 4 -x, 6 -y) and odd
// ones are diagonals, with d and d + 4 opposite.
const int kDirX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
const int kDirY[8] = {0, 1, 1, 1, 0, -1, -1, -1};
// Ninth direction slot of a search state, used for a start with no incoming direction, so the
// first step away from the tree pays no turn cost.
const int kNoDirection = 8;
// A via costs as much as six preferred straight steps; by stepCost, one via to the other layer
// pays off once a run against the current layer's preference exceeds ten cells (16n > 10n + 60).
const int kViaCost = 60;
// Serves both as the unreached distance and as the forbidden-turn marker, which the search skips
// before it is ever added to a cost.
const int kInfinite = 1 << 30;
// Cells whose centre lies closer than this to the outline's bounding box are blocked on both
// layers.
const double kEdgeKeepout = 1.0;

// Cost of one step in direction d on layer l (0 top, 1 bottom).
int stepCost(int layer, int d) {
  // Layer 0 favours horizontal moves and layer 1 vertical ones: top horizontal 10, top vertical
  // 16, bottom horizontal 16, bottom vertical 10, and diagonals 17 on either layer.
  const bool diagonal = d % 2 == 1;
  if (diagonal) return 17;
  const bool horizontal = d == 0 || d == 4;
  return horizontal == (layer == 0) ? 10 : 16;
}

// Cost of turning from direction a to b; sharp turns are not allowed.
int turnCost(int a, int b) {
  if (a == kNoDirection) return 0;
  // turn counts 45-degree steps the shorter way round: from 0 (+x) to 6 (-y) diff is 6, turn is 2,
  // cost 12. Turns of 135 or 180 degrees return kInfinite, and the search skips them.
  const int diff = std::abs(a - b), turn = std::min(diff, 8 - diff);
  if (turn == 0) return 0;
  if (turn == 1) return 4;
  if (turn == 2) return 12;
  return kInfinite;
}

}  // namespace

Router::Router(const BoardPlan& board, const std::vector<PlacedElement>& elements)
    : board_(board), elements_(elements) {
  // The grid spans the bounding box of the outline, which must hold at least one point because its
  // first point seeds the box.
  Point2 lo = board.outline[0], hi = board.outline[0];
  for (const Point2& p : board.outline) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  origin_ = lo;
  // Cell centres sit on grid multiples from the lower corner. For example, a span of 50 with a
  // grid of 0.5 gives 101 columns, the last centre on the far edge.
  nx_ = static_cast<int>((hi.x - lo.x) / board.grid) + 1;
  ny_ = static_cast<int>((hi.y - lo.y) / board.grid) + 1;
  double widest = 0;
  for (const NetSpec& n : board.nets) widest = std::max(widest, n.width);
  // A cell is blocked when its centre comes closer to foreign copper than the clearance plus half
  // the widest track, so a track of any net centred on a free cell keeps the clearance.
  margin_ = board.clearance + widest / 2;
  for (auto& layer : occupant_) layer.assign(static_cast<size_t>(nx_) * ny_, -1);
  noVia_.assign(static_cast<size_t>(nx_) * ny_, 0);

  for (int y = 0; y < ny_; ++y) {
    for (int x = 0; x < nx_; ++x) {
      const Point2 c = cellCentre(x, y);
      const bool nearEdge = c.x - lo.x < kEdgeKeepout || hi.x - c.x < kEdgeKeepout ||
                            c.y - lo.y < kEdgeKeepout || hi.y - c.y < kEdgeKeepout;
      // -2 is never passable, so edge cells are closed to every net.
      if (nearEdge) occupant_[0][cellIndex(x, y)] = occupant_[1][cellIndex(x, y)] = -2;
      for (const PlacedElement& e : elements) {
        // Cells within 0.5 of an element courtyard may still carry tracks, but not vias.
        if (c.x >= e.courtyardLo.x - 0.5 && c.x <= e.courtyardHi.x + 0.5 &&
            c.y >= e.courtyardLo.y - 0.5 && c.y <= e.courtyardHi.y + 0.5)
          noVia_[cellIndex(x, y)] = 1;
      }
    }
  }
  // Copper of pins on no net still keeps everything away: net index -3.
  for (const PlacedElement& e : elements) {
    // Looks up the net that lists this element's pin, and the first such net wins. -3 marks a pin
    // on no net, which passable never accepts because routed nets have indices of 0 and up.
    auto netOf = [&](const std::string& pin) {
      for (size_t n = 0; n < board.nets.size(); ++n)
        for (const PinRef& ref : board.nets[n].pins)
          if (ref.element == e.spec->name && ref.pin == pin) return static_cast<int>(n);
      return -3;
    };
    // Pad and land copper is marked with its own net so that net can still route onto its pins.
    for (const PlacedPad& p : e.pads) mark(padCopper(p), netOf(p.pin));
    for (const PlacedLand& l : e.lands) mark(landCopper(l), netOf(l.pin));
  }
}

Point2 Router::cellCentre(int x, int y) const {
  return {origin_.x + x * board_.grid, origin_.y + y * board_.grid};
}

void Router::mark(const CopperShape& shape, int net) {
  Point2 lo, hi;
  shape.bounds(lo, hi);
  // Scans only cells whose centres fall within margin_ of the shape's bounds, clamped to the grid.
  const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - margin_ - origin_.x) / board_.grid)));
  const int y0 = std::max(0, static_cast<int>(std::floor((lo.y - margin_ - origin_.y) / board_.grid)));
  const int x1 = std::min(nx_ - 1, static_cast<int>(std::ceil((hi.x + margin_ - origin_.x) / board_.grid)));
  const int y1 = std::min(ny_ - 1, static_cast<int>(std::ceil((hi.y + margin_ - origin_.y) / board_.grid)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // Cells at least margin_ away from the copper are left untouched.
      if (shape.distance(cellCentre(x, y)) >= margin_) continue;
      for (int layer = 0; layer < 2; ++layer) {
        // layers is a bitmask: bit 0 for top, bit 1 for bottom.
        if (!(shape.layers & (1 << layer))) continue;
        int& o = occupant_[layer][cellIndex(x, y)];
        // The first net to reach a cell owns it, and a different net turns it into -2, which
        // blocks everyone. Marking again with the same net leaves the cell as it is, so a net's
        // own tracks may crowd each other.
        if (o == -1)
          o = net;
        else if (o != net)
          o = -2;
      }
    }
  }
}

bool Router::passable(int layer, int x, int y, int net) const {
  // Neighbours off the grid count as blocked, which also keeps the search and via checks inside
  // the arrays.
  if (x < 0 || y < 0 || x >= nx_ || y >= ny_) return false;
  const int o = occupant_[layer][cellIndex(x, y)];
  return o == -1 || o == net;
}

bool Router::viaAllowed(int x, int y, int net) const {
  // A via needs its cell outside every courtyard zone, and the cell plus its four axis neighbours
  // passable for this net on both layers.
  if (noVia_[cellIndex(x, y)]) return false;
  for (int layer = 0; layer < 2; ++layer) {
    if (!passable(layer, x, y, net)) return false;
    for (int d = 0; d < 8; d += 2)
      if (!passable(layer, x + kDirX[d], y + kDirY[d], net)) return false;
  }
  return true;
}

std::vector<Router::Endpoint> Router::endpoints(const PinCopper& pin, int net) const {
  std::vector<Endpoint> out;
  // Finds the grid cell nearest the pin centre. Only a 7 by 7 window around it is examined, so
  // copper reaching more than three cells out is only partly used.
  const int cx = static_cast<int>(std::lround((pin.at.x - origin_.x) / board_.grid));
  const int cy = static_cast<int>(std::lround((pin.at.y - origin_.y) / board_.grid));
  // Cells inside the pin's copper, or failing that the nearest free ones around it.
  for (int pass = 0; pass < 2 && out.empty(); ++pass) {
    for (int y = cy - 3; y <= cy + 3; ++y) {
      for (int x = cx - 3; x <= cx + 3; ++x) {
        if (x < 0 || y < 0 || x >= nx_ || y >= ny_) continue;
        const double d = pin.shape.distance(cellCentre(x, y));
        // Pass 0 takes cells whose centre lies inside the copper (distance 0). Pass 1 runs only if
        // pass 0 found none, and widens to one grid pitch outside. The result can still be empty
        // when every nearby cell is blocked.
        if (pass == 0 ? d > 0 : d > board_.grid) continue;
        for (int layer = 0; layer < 2; ++layer) {
          if (!(pin.shape.layers & (1 << layer)) || !passable(layer, x, y, net)) continue;
          // state here is a place numbered by layer, then row, then column, the same numbering the
          // search uses.
          out.push_back({(layer * ny_ + y) * nx_ + x, pin.at});
        }
      }
    }
  }
  return out;
}

bool Router::routeAll(std::string& error) {
  // Each net's entry is pushed before routeNet runs, because commitPath writes into routed_[net].
  // On failure routed_ keeps the nets finished so far plus the partial one.
  routed_.clear();
  for (size_t n = 0; n < board_.nets.size(); ++n) {
    routed_.push_back(RoutedNet());
    routed_.back().spec = &board_.nets[n];
    if (!routeNet(static_cast<int>(n), error)) return false;
  }
  return true;
}

bool Router::routeNet(int net, std::string& error) {
  const NetSpec& spec = board_.nets[net];
  std::vector<PinCopper> pins(spec.pins.size());
  for (size_t i = 0; i < spec.pins.size(); ++i) {
    if (!findPin(elements_, spec.pins[i], pins[i])) {
      error = "net " + spec.name + ": no pin " + spec.pins[i].element + "." + spec.pins[i].pin;
      return false;
    }
  }
  const int cells = nx_ * ny_;
  // A search state is a place (cell and layer) times nine direction slots, state = place * 9 +
  // direction, so the turn cost can depend on how a cell was entered.
  const int states = cells * 2 * 9;
  // The tree so far: states (cell and layer) with the pin centre they stand
  // for, if any.
  std::vector<int> treeAnchor(static_cast<size_t>(cells) * 2, -1);
  std::vector<char> inTree(static_cast<size_t>(cells) * 2, 0);
  std::vector<int> tree;
  // Pin 0's cells seed the tree with anchor 0. If it has none, nothing can join and the first
  // search starts empty and fails.
  for (const Endpoint& e : endpoints(pins[0], net)) {
    inTree[e.state] = 1;
    treeAnchor[e.state] = 0;
    tree.push_back(e.state);
  }
  std::vector<char> connected(pins.size(), 0);
  connected[0] = 1;

  std::vector<int> dist(states), prev(states);
  // Each round connects exactly one more pin, by joining or by a search, so pins.size() - 1 rounds
  // connect them all.
  for (size_t round = 1; round < pins.size(); ++round) {
    // A pin whose cells the tree already runs through needs no search.
    bool joined = false;
    for (size_t i = 0; i < pins.size() && !joined; ++i) {
      if (connected[i]) continue;
      for (const Endpoint& e : endpoints(pins[i], net)) {
        if (!inTree[e.state]) continue;
        const std::vector<int> stub{e.state};
        // A one-cell path with only an end anchor makes commitPath draw just the wire from that
        // cell's centre to the pin centre.
        commitPath(net, stub, nullptr, &pins[i].at);
        connected[i] = 1;
        joined = true;
        break;
      }
      if (joined) {
        // All the joined pin's cells become tree cells anchored to it, so a later route leaving
        // from there gets a wire back to its centre.
        for (const Endpoint& e : endpoints(pins[i], net)) {
          if (!inTree[e.state]) {
            inTree[e.state] = 1;
            tree.push_back(e.state);
          }
          treeAnchor[e.state] = static_cast<int>(i);
        }
      }
    }
    if (joined) continue;
    // Maps each cell of every unconnected pin to that pin; where pins share a place, the lowest
    // index keeps it.
    std::vector<int> targetPin(static_cast<size_t>(cells) * 2, -1);
    for (size_t i = 0; i < pins.size(); ++i) {
      if (connected[i]) continue;
      for (const Endpoint& e : endpoints(pins[i], net))
        if (targetPin[e.state] < 0) targetPin[e.state] = static_cast<int>(i);
    }
    std::fill(dist.begin(), dist.end(), kInfinite);
    std::fill(prev.begin(), prev.end(), -1);
    using Entry = std::pair<int, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    // Multi-source search: every tree place starts at cost 0 with no direction, so the new route
    // may branch from any connected pin or earlier track of this net.
    for (int s : tree) {
      const int state = s * 9 + kNoDirection;
      dist[state] = 0;
      queue.push({0, state});
    }
    int found = -1;
    while (!queue.empty()) {
      const auto [cost, state] = queue.top();
      queue.pop();
      // Skips stale queue entries that a cheaper push has replaced.
      if (cost != dist[state]) continue;
      const int place = state / 9, dir = state % 9;
      // States pop in cost order, so the first target popped is the cheapest unconnected pin
      // reachable from the whole tree.
      if (targetPin[place] >= 0 && !inTree[place]) {
        found = state;
        break;
      }
      const int layer = place / cells, cell = place % cells, x = cell % nx_, y = cell / nx_;
      auto relax = [&](int next, int nextCost) {
        if (nextCost < dist[next]) {
          dist[next] = nextCost;
          prev[next] = state;
          queue.push({nextCost, next});
        }
      };
      for (int d = 0; d < 8; ++d) {
        const int turn = turnCost(dir, d);
        if (turn >= kInfinite) continue;
        const int nx = x + kDirX[d], ny = y + kDirY[d];
        if (!passable(layer, nx, ny, net)) continue;
        const int nextPlace = (layer * ny_ + ny) * nx_ + nx;
        relax(nextPlace * 9 + d, cost + stepCost(layer, d) + turn);
      }
      if (viaAllowed(x, y, net)) {
        const int other = ((1 - layer) * ny_ + y) * nx_ + x;
        // A via keeps the arrival direction, so a straight run can go on across the layer change
        // without a turn cost.
        relax(other * 9 + dir, cost + kViaCost);
      }
    }
    if (found < 0) {
      error = "net " + spec.name + ": no route to any of its unconnected pins";
      return false;
    }
    std::vector<int> path;
    // Seeds have prev -1, so the walk stops at a tree place. Dropping the direction slot and
    // reversing leaves the places in order from tree to target.
    for (int s = found; s >= 0; s = prev[s]) path.push_back(s / 9);
    std::reverse(path.begin(), path.end());
    const int reached = targetPin[path.back()];
    // A route leaving from a pin's cell gets a wire from that pin's centre. One leaving from an
    // earlier track gets none, because that track's copper is already there.
    const int startPin = treeAnchor[path.front()];
    commitPath(net, path, startPin >= 0 ? &pins[startPin].at : nullptr, &pins[reached].at);
    connected[reached] = 1;
    // Route cells join the tree so later pins can branch off them, and their anchor stays -1.
    for (int place : path) {
      if (!inTree[place]) {
        inTree[place] = 1;
        tree.push_back(place);
      }
    }
    for (const Endpoint& e : endpoints(pins[reached], net)) {
      if (!inTree[e.state]) {
        inTree[e.state] = 1;
        tree.push_back(e.state);
      }
      treeAnchor[e.state] = reached;
    }
  }
  return true;
}

void Router::commitPath(int net, const std::vector<int>& path, const Point2* startAnchor,
                        const Point2* endAnchor) {
  const NetSpec& spec = board_.nets[net];
  RoutedNet& out = routed_[net];
  const int cells = nx_ * ny_;
  auto layerOf = [&](int place) { return place / cells; };
  auto centreOf = [&](int place) {
    const int cell = place % cells;
    return cellCentre(cell % nx_, cell / nx_);
  };
  auto addWire = [&](const Point2& a, const Point2& b, int layer) {
    // Skips zero-length pieces, such as a one-cell run or an anchor lying on its cell centre.
    if (std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9) return;
    out.wires.push_back({a, b, layer == 0 ? 1 : 16});
    // Marking the new copper with this net blocks it, plus clearance, for the nets routed later.
    mark(CopperShape::capsule(a, b, spec.width / 2, layer == 0 ? kTopLayer : kBottomLayer), net);
  };
  if (startAnchor) addWire(*startAnchor, centreOf(path.front()), layerOf(path.front()));
  size_t runStart = 0;
  // Splits the path into straight runs. A run ends at the path's end, at a layer change, or where
  // three consecutive centres stop being collinear. E.g. top cells (0,0),(1,0),(2,0),(2,1): at i =
  // 3 the cross product of (1,0) and (0,1) is 1, so wire (0,0)-(2,0) is written and the next run
  // goes (2,0)-(2,1).
  for (size_t i = 1; i <= path.size(); ++i) {
    const bool end = i == path.size();
    bool breakHere = end;
    if (!end) {
      if (layerOf(path[i]) != layerOf(path[i - 1])) {
        breakHere = true;
      } else if (i - runStart >= 2) {
        const Point2 a = centreOf(path[i - 2]), b = centreOf(path[i - 1]), c = centreOf(path[i]);
        const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        breakHere = std::fabs(cross) > 1e-9;
      }
    }
    if (!breakHere) continue;
    addWire(centreOf(path[runStart]), centreOf(path[i - 1]), layerOf(path[i - 1]));
    if (!end && layerOf(path[i]) != layerOf(path[i - 1])) {
      const Point2 at = centreOf(path[i]);
      out.vias.push_back(at);
      // Via copper uses the larger of the via diameter and 1.1 times the drill, and is marked on
      // both layers.
      const double r = std::max(board_.viaDiameter, board_.viaDrill * 1.1) / 2;
      mark(CopperShape::capsule(at, at, r, kBothLayers), net);
    }
    // The corner cell ends one run and starts the next. After a via, the next run starts at the
    // via's cell on the new layer.
    runStart = i - 1;
    if (!end && layerOf(path[i]) != layerOf(path[i - 1])) runStart = i;
  }
  // The end anchor wire, on the last cell's layer, joins the route to the target pin centre.
  if (endAnchor) addWire(centreOf(path.back()), *endAnchor, layerOf(path.back()));
}
