// The look's area helpers: zone fills whose holes hang on cuts, and holes
// found their outlines.
#include <gtest/gtest.h>

#include <cmath>

#include "look/Areas.h"

namespace {

using look::Path;
using look::Paths;

// A ring in millimetres on Clipper's grid.
Path ring(std::initializer_list<std::pair<double, double>> points) {
  std::vector<pcb::Point> p;
  for (const auto& [x, y] : points) p.push_back({x, y});
  return look::toPath(p);
}

TEST(LookAreas, FillsSplitAtTheirCuts) {
  const struct {
    const char* name;
    Path fill;
    size_t rings;
    double area;
  } cases[] = {
      {"plain square", ring({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), 1, 16},
      // A 4 x 4 square with a 2 x 2 hole hung on a cut from (0, 1).
      {"one hole", ring({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 1}, {1, 1}, {1, 3}, {3, 3}, {3, 1}, {1, 1}, {0, 1}}), 2, 12},
      // Two 1 x 1 holes, the second hung on the first's cut point.
      {"two holes", ring({{0, 0}, {0, 5}, {5, 5}, {5, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1},
                          {3, 1}, {4, 1}, {4, 2}, {3, 2}, {3, 1}, {1, 1}, {1, 0}}),
       3, 23},
      // Written clockwise: turned to fill first.
      {"clockwise", ring({{0, 0}, {0, 4}, {4, 4}, {4, 0}}), 1, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Paths rings = look::splitAtCuts(c.fill);
    EXPECT_EQ(rings.size(), c.rings);
    // The rings fill what the ring filled, holes turned against the outline.
    EXPECT_NEAR(look::areaMm2(rings), c.area, 1e-9);
    EXPECT_NEAR(look::areaMm2(look::unite(rings)), look::areaMm2(look::unite({c.fill})), 1e-9);
    for (const Path& r : rings) EXPECT_GE(r.size(), 3u);
  }
  EXPECT_TRUE(look::splitAtCuts(ring({{0, 0}, {1, 1}})).empty());
}

TEST(LookAreas, HolesGoToTheSmallestOutlineAroundThem) {
  // An outline, a hole in it, an island in the hole and the island's hole.
  Path outer = ring({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  Path hole = ring({{1, 1}, {1, 9}, {9, 9}, {9, 1}});
  Path island = ring({{2, 2}, {8, 2}, {8, 8}, {2, 8}});
  Path islandHole = ring({{3, 3}, {3, 7}, {7, 7}, {7, 3}});
  const std::vector<text::Polygon> polygons = look::toPolygons({islandHole, outer, island, hole});
  ASSERT_EQ(polygons.size(), 2u);
  for (const text::Polygon& p : polygons) {
    ASSERT_EQ(p.holes.size(), 1u);
    const double width = p.outline[1].x - p.outline[0].x + p.outline[1].y - p.outline[0].y;
    const double holeWidth = p.holes[0][1].x - p.holes[0][0].x + p.holes[0][1].y - p.holes[0][0].y;
    EXPECT_NEAR(std::fabs(width) - std::fabs(holeWidth), 2, 1e-9);  // each hole one step inside its outline
  }
}

}  // namespace
