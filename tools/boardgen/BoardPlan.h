#pragma once
// The board description, a text file of lines (millimetres and degrees):
//   name TEXT                         board name
//   outline X,Y X,Y ...               outline corners, counter-clockwise
//   layer NUMBER COLOUR               layer colour (palette index)
//   grid STEP                         routing grid
//   clearance MM                      copper to copper gap
//   via DRILL DIAMETER                vias the router places
//   element NAME VALUE PACKAGE X Y ANGLE [mirror]
//   net NAME WIDTH VIASHAPE PIN...    VIASHAPE square|round|octagon, PIN = ELEMENT.PIN
// Lines starting with ';' are comments. Nets are routed in file order.
#include <string>
#include <vector>

struct Point2 {
  double x = 0, y = 0;
};

struct ElementSpec {
  std::string name, value, package;
  double x = 0, y = 0, angle = 0;
  bool mirror = false;
};

struct PinRef {
  std::string element, pin;
};

struct NetSpec {
  std::string name;
  double width = 0.4;
  int viaShape = 1;  // 0 square, 1 round, 2 octagon
  std::vector<PinRef> pins;
};

struct LayerSpec {
  int number = 0, colour = 0;
};

struct BoardPlan {
  std::string name;
  std::vector<Point2> outline;
  std::vector<LayerSpec> layers;
  double grid = 0.635;
  double clearance = 0.25;
  double viaDrill = 0.6, viaDiameter = 1.0;
  std::vector<ElementSpec> elements;
  std::vector<NetSpec> nets;

  bool load(const std::string& path, std::string& error);
};
