// Outline strokes in any order and direction chained into loops.
#include <gtest/gtest.h>

#include <vector>

#include "kicad/OutlineChains.h"

namespace {

using pcb::Point;

TEST(OutlineChains, ShuffledReversedStrokesCloseIntoBoardAndCutOut) {
  const std::vector<std::vector<Point>> pieces = {
      {{50, 30}, {0, 30}},                  // board, bottom edge, reversed
      {{20, 10}, {30, 10}},                 // slot top
      {{0, 0}, {50, 0}},                    // board top
      {{30, 12}, {20, 12}},                 // slot bottom
      {{50, 0}, {50.005, 30}},              // board right, end off by less than the tolerance
      {{20, 12}, {19, 11}, {20, 10}},       // slot left end, a polyline
      {{0, 30}, {0, 0}},                    // board left
      {{30, 10}, {31, 11}, {30, 12}},       // slot right end
      {{100, 100}, {110, 100}},             // a stray stroke
  };
  const std::vector<kicad::OutlineLoop> loops = kicad::chainOutline(pieces, 0.01);
  ASSERT_EQ(loops.size(), 3u);
  EXPECT_TRUE(loops[0].Closed);
  EXPECT_NEAR(loops[0].Area, 1500, 0.2);
  EXPECT_EQ(loops[0].Points.size(), 4u);
  EXPECT_TRUE(loops[1].Closed);
  EXPECT_NEAR(loops[1].Area, 22, 1e-9);
  EXPECT_EQ(loops[1].Points.size(), 6u);
  EXPECT_FALSE(loops[2].Closed);
  EXPECT_EQ(loops[2].Points.size(), 2u);
}

TEST(OutlineChains, GapsWiderThanTheToleranceStayOpen) {
  const std::vector<std::vector<Point>> pieces = {{{0, 0}, {10, 0}}, {{10, 0.5}, {10, 10}}, {{10, 10}, {0, 0}}};
  const std::vector<kicad::OutlineLoop> loops = kicad::chainOutline(pieces, 0.01);
  ASSERT_EQ(loops.size(), 1u);  // one chain through all three, open at the gap
  EXPECT_FALSE(loops[0].Closed);
  EXPECT_EQ(loops[0].Points.size(), 4u);
}

TEST(OutlineChains, ClosedShapesAreLoopsOnTheirOwn) {
  const std::vector<std::vector<Point>> pieces = {{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}};
  const std::vector<kicad::OutlineLoop> loops = kicad::chainOutline(pieces, 0.01);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_TRUE(loops[0].Closed);
  EXPECT_EQ(loops[0].Points.size(), 4u);
  EXPECT_DOUBLE_EQ(loops[0].Area, 16);
}

}  // namespace
