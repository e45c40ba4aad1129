/*
 * Turns loose board-outline strokes into loops by greedily joining unused pieces whose start or
 * end lies within tolerance of a growing chain's end. Each piece not yet used seeds a new chain.
 * The chain is grown forward, then reversed and grown from its former start. A piece therefore
 * ends up in exactly one chain. Closed loops drop their repeated last point and carry an absolute
 * shoelace area, and the result is sorted by that area.
 */
#include "kicad/OutlineChains.h"

#include <algorithm>
#include <cmath>

namespace kicad {

using namespace pcb;

namespace {

// The test is inclusive, so ends exactly tolerance apart still join.
bool near(Point a, Point b, double tolerance) { return std::hypot(a.X - b.X, a.Y - b.Y) <= tolerance; }

// This is the shoelace formula, wrapping to the first point by modulo. For the square
// (0,0),(1,0),(1,1),(0,1) the sum is 0+1+1+0 = 2, giving an area of 1 whichever way the ring
// turns.
double area(const std::vector<Point>& points) {
  double twice = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const Point& a = points[i];
    const Point& b = points[(i + 1) % points.size()];
    twice += a.X * b.Y - b.X * a.Y;
  }
  return std::fabs(twice) / 2;
}

}  // namespace

std::vector<OutlineLoop> chainOutline(const std::vector<std::vector<Point>>& pieces, double tolerance) {
  std::vector<OutlineLoop> loops;
  std::vector<bool> used(pieces.size(), false);
  for (size_t first = 0; first < pieces.size(); ++first) {
    if (used[first] || pieces[first].size() < 2) continue;
    used[first] = true;
    std::vector<Point> chain = pieces[first];
    // A two-point piece is never closed on its own, even when its ends coincide.
    bool closed = chain.size() > 2 && near(chain.front(), chain.back(), tolerance);
    // Grow the chain at its end, then at its start, until it closes or stops.
    for (int side = 0; side < 2 && !closed; ++side) {
      for (;;) {
        const Point end = chain.back();
        size_t found = pieces.size();
        bool reversed = false;
        for (size_t i = 0; i < pieces.size(); ++i) {
          if (used[i] || pieces[i].size() < 2) continue;
          if (near(pieces[i].front(), end, tolerance)) {
            found = i;
            break;
          }
          if (near(pieces[i].back(), end, tolerance)) {
            found = i;
            reversed = true;
            break;
          }
        }
        if (found == pieces.size()) break;
        used[found] = true;
        const std::vector<Point>& piece = pieces[found];
        // The piece's first point (its last point when reversed) coincides with the chain's end,
        // so it is skipped.
        if (reversed)
          chain.insert(chain.end(), piece.rbegin() + 1, piece.rend());
        else
          chain.insert(chain.end(), piece.begin() + 1, piece.end());
        if (near(chain.front(), chain.back(), tolerance)) {
          closed = true;
          break;
        }
      }
      // After the first pass this makes the old start the growing end. An open chain is reversed
      // again after the second pass, which restores its first direction.
      if (!closed) std::reverse(chain.begin(), chain.end());
    }
    OutlineLoop loop;
    // The closing point duplicates the first, so it is removed. Fewer than three distinct points
    // left cannot be a closed loop.
    if (closed && chain.size() > 2 && near(chain.front(), chain.back(), tolerance)) chain.pop_back();
    loop.Closed = closed && chain.size() >= 3;
    loop.Points = std::move(chain);
    if (loop.Closed) loop.Area = area(loop.Points);
    loops.push_back(std::move(loop));
  }
  // Open chains keep Area 0 and sort last. The stable sort keeps them in input order.
  std::stable_sort(loops.begin(), loops.end(), [](const OutlineLoop& a, const OutlineLoop& b) {
    if (a.Closed != b.Closed) return a.Closed;
    return a.Area > b.Area;
  });
  return loops;
}

}  // namespace kicad
