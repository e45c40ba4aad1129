#include "pcb/Board.h"

#include <cmath>

namespace pcb {

namespace {

double stackSum(const Board& board) {
  double sum = 0;
  for (const StackLayer& layer : board.Stack.Layers)
    if (layer.Thickness > 0) sum += layer.Thickness;
  return sum;
}

}  // namespace

// A thickness past any real board's counts as none.
double boardThickness(const Board& board) {
  auto usable = [](double mm) { return mm > 0 && mm <= 100; };
  const double sum = stackSum(board);
  if (usable(sum)) return sum;
  return usable(board.Thickness) ? board.Thickness : 1.6;
}

int layerNamed(const Board& board, const std::string& name) {
  const int layer = layerByCanonicalName(name);
  if (layer != NoLayer) return layer;
  for (const LayerInfo& info : board.Layers)
    if (!info.UserName.empty() && info.UserName == name) return info.Id;
  return NoLayer;
}

std::vector<CopperDepth> copperDepths(const Board& board) {
  std::vector<int> layers{FrontCopper};
  for (int layer = FrontCopper + 1; layer < BackCopper; ++layer)
    if (board.Copper & layerBit(layer)) layers.push_back(layer);
  layers.push_back(BackCopper);
  const double thickness = boardThickness(board);
  // Stack-up depths are used only when they add up to the thickness drawn.
  const double sum = stackSum(board);
  const bool stackUsable = sum > 0 && std::fabs(sum - thickness) < 1e-9;
  std::vector<CopperDepth> out;
  for (size_t k = 0; k < layers.size(); ++k) {
    CopperDepth entry{layers[k], thickness * static_cast<double>(k) / static_cast<double>(layers.size() - 1)};
    if (stackUsable && layers[k] != FrontCopper && layers[k] != BackCopper) {
      double above = 0;
      for (const StackLayer& stack : board.Stack.Layers) {
        if (layerNamed(board, stack.Name) == layers[k]) {
          entry.Depth = above;
          break;
        }
        if (stack.Thickness > 0) above += stack.Thickness;
      }
    }
    if (layers[k] == BackCopper) entry.Depth = thickness;
    out.push_back(entry);
  }
  return out;
}

std::string stackColour(const Board& board, const std::string& name) {
  for (const StackLayer& layer : board.Stack.Layers)
    if (layer.Name == name) return layer.Colour;
  return {};
}

}  // namespace pcb
