#include <gtest/gtest.h>

#include "pcb/Board.h"

namespace {

using namespace pcb;

TEST(LayerRoles, CanonicalNamesTurnBackIntoTheirLayers) {
  for (int layer = FrontCopper; layer <= UserEco2; ++layer) {
    const std::string name = canonicalLayerName(layer);
    ASSERT_FALSE(name.empty()) << layer;
    EXPECT_EQ(layerByCanonicalName(name), layer) << name;
  }
  for (const char* other : {"In0.Cu", "In31.Cu", "In.Cu", "Inx.Cu", "F.Silkscreen", "User.1", ""})
    EXPECT_EQ(layerByCanonicalName(other), NoLayer) << other;
}

StackLayer stack(const char* name, double thickness) {
  StackLayer layer;
  layer.Name = name;
  layer.Thickness = thickness;
  return layer;
}

TEST(BoardThickness, StackUpThenGeneralThenTheUsualOne) {
  struct Case {
    const char* Why;
    double General;
    std::vector<StackLayer> Stack;
    double Expected;
  } cases[] = {
      {"no stack-up", 1.0, {}, 1.0},
      {"stack-up added", 1.0, {stack("F.Cu", 0.035), stack("core", 1.2), stack("B.Cu", 0.035)}, 1.27},
      {"nothing usable", 0, {}, 1.6},
      {"past any real board", 1000, {}, 1.6},
      {"a stack-up past any real board falls back", 0.8, {stack("core", 500)}, 0.8},
  };
  for (const Case& c : cases) {
    Board board;
    board.Thickness = c.General;
    board.Stack.Layers = c.Stack;
    EXPECT_NEAR(boardThickness(board), c.Expected, 1e-12) << c.Why;
  }
}

TEST(CopperDepths, FromTheStackUpByCanonicalOrUserNameElseEvenlySpaced) {
  Board board;
  board.Copper = layerBit(FrontCopper) | layerBit(1) | layerBit(2) | layerBit(BackCopper);
  board.Layers.push_back({1, 1, "In1.Cu", "signal", "GND"});
  board.Stack.Layers = {stack("F.Cu", 0.035), stack("prepreg", 0.2), stack("GND", 0.035),
                        stack("core", 1.0),   stack("In2.Cu", 0.035), stack("prepreg", 0.2),
                        stack("B.Cu", 0.035)};
  const std::vector<CopperDepth> depths = copperDepths(board);
  ASSERT_EQ(depths.size(), 4u);
  const double expected[] = {0, 0.235, 1.27, 1.54};
  const int layers[] = {FrontCopper, 1, 2, BackCopper};
  for (size_t i = 0; i < depths.size(); ++i) {
    EXPECT_EQ(depths[i].Layer, layers[i]);
    EXPECT_NEAR(depths[i].Depth, expected[i], 1e-9) << i;
  }

  board.Stack.Layers.clear();
  board.Thickness = 1.5;
  const std::vector<CopperDepth> even = copperDepths(board);
  for (size_t i = 0; i < even.size(); ++i) EXPECT_NEAR(even[i].Depth, 0.5 * static_cast<double>(i), 1e-9);
}

TEST(StackColour, TheNamedLayersColourAsWritten) {
  Board board;
  StackLayer mask = stack("F.Mask", 0.01);
  mask.Colour = "#1A2B3CFF";
  board.Stack.Layers = {stack("F.SilkS", 0), mask};
  EXPECT_EQ(stackColour(board, "F.Mask"), "#1A2B3CFF");
  EXPECT_EQ(stackColour(board, "F.SilkS"), "");
  EXPECT_EQ(stackColour(board, "B.Mask"), "");
}

}  // namespace
