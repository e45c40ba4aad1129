#pragma once
// A grid router for two copper layers. Nets are routed one after the other;
// each net grows a tree from its first pin, reaching the nearest unconnected
// pin with a shortest-path search over the grid cells of both layers, in
// eight directions, with vias between the layers. Tracks and vias keep the
// clearance from the copper of every other net; the top layer prefers
// horizontal runs and the bottom layer vertical ones.
#include <string>
#include <vector>

#include "BoardPlan.h"
#include "Geometry.h"
#include "Placement.h"

struct RoutedWire {
  Point2 a, b;
  int layer = 1;  // board layer number: 1 top, 16 bottom
};

struct RoutedNet {
  const NetSpec* spec = nullptr;
  std::vector<RoutedWire> wires;
  std::vector<Point2> vias;
};

class Router {
 public:
  Router(const BoardPlan& board, const std::vector<PlacedElement>& elements);

  // Routes every net of the board; false with a message naming the first
  // connection that found no way.
  bool routeAll(std::string& error);
  const std::vector<RoutedNet>& nets() const { return routed_; }

 private:
  struct Endpoint {
    int state;     // cell and layer
    Point2 anchor; // the pin centre the cell connects to
  };

  int cellIndex(int x, int y) const { return y * nx_ + x; }
  Point2 cellCentre(int x, int y) const;
  void mark(const CopperShape& shape, int net);
  bool passable(int layer, int x, int y, int net) const;
  bool viaAllowed(int x, int y, int net) const;
  std::vector<Endpoint> endpoints(const PinCopper& pin, int net) const;
  bool routeNet(int net, std::string& error);
  void commitPath(int net, const std::vector<int>& path, const Point2* startAnchor,
                  const Point2* endAnchor);

  const BoardPlan& board_;
  const std::vector<PlacedElement>& elements_;
  std::vector<RoutedNet> routed_;
  Point2 origin_;
  int nx_ = 0, ny_ = 0;
  double margin_ = 0;
  // Per layer and cell: -1 free, a net index when only that net's copper is
  // near, -2 when copper of several nets (or the board edge) is near.
  std::vector<int> occupant_[2];
  std::vector<char> noVia_;
};
