#include "drawing/CopperGeometry.h"


#include <cmath>

#include "board/CXMLBoard.h"
#include "board/CXMLElement.h"
#include "board/CXMLPackage.h"
#include "board/CXMLPad.h"
#include "board/CXMLSignal.h"
#include "board/CXMLSmd.h"
#include "board/CXMLVia.h"
#include "board/CXMLWire.h"
#include "board/CXMLWorld.h"
#include "drawing/DrawContext.h"
#include "drawing/LayerPalette.h"
#include "drawing/WindowContext.h"
#include "scene/ColourRun.h"
#include "scene/GeometrySink.h"
#include "scene/RenderCache.h"
#include "scene/RenderSettings.h"
#include "scene/ScenePrimitives.h"
#include "units/Units.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kUnit = units::kFileUnitsPerSceneUnit;  // file units per scene unit
constexpr int kTopLayer = 1;
constexpr int kBottomLayer = 16;

void placeVertices(SceneVertex* v, int n, const PlaneTransform& t) {
  for (int k = 0; k < n; ++k) {
    const double x = v[k].x, y = v[k].y;
    v[k].x = t.x + t.c * x - t.s * y;
    v[k].y = t.y + t.s * x + t.c * y;
  }
}

// Draws n vertices as a triangle (n == 3) or a quadrilateral (n == 4) at
// upperZ, then reversed at lowerZ.
void drawTwoSided(const SceneContext& context, SceneVertex* v, int n, double upperZ, double lowerZ) {
  for (int k = 0; k < n; ++k) v[k].z = upperZ;
  if (n == 3) drawTriangle(context, v); else drawQuad(context, v);
  reverseVertices(v, n);
  for (int k = 0; k < n; ++k) v[k].z = lowerZ;
  if (n == 3) drawTriangle(context, v); else drawQuad(context, v);
}

// Half an octagon around p (file units) closing the wire end: turn 0 puts it
// behind the start point, turn pi in front of the end point.
void drawWireCap(const SceneContext& context, double px, double py, double z, double a, double turn, int width) {
  const double g = a + kPi / 2 + turn;
  const double half = width / 2.0;
  const double capHalf = width / std::cos(kPi / 8) / 2.0;
  SceneVertex q[6];
  q[0] = {(px + half * std::cos(g)) / kUnit, (py + half * std::sin(g)) / kUnit, 0};
  for (int k = 1; k <= 4; ++k) {
    const double angle = g + (2 * k - 1) * kPi / 8;
    q[k] = {(px + capHalf * std::cos(angle)) / kUnit, (py + capHalf * std::sin(angle)) / kUnit, 0};
  }
  q[5] = {(px + half * std::cos(g + kPi)) / kUnit, (py + half * std::sin(g + kPi)) / kUnit, 0};
  const SceneVertex centre = {px / kUnit, py / kUnit, 0};
  for (int k = 1; k <= 5; ++k) {
    SceneVertex t[3] = {q[k], centre, q[k - 1]};
    drawTwoSided(context, t, 3, z, z - kCopperThickness);
  }
}

struct DiscLayout {
  double first;  // angle of the first fan point
  int steps;     // triangles around the full turn
};

DiscLayout discLayout(DiscShape shape) {
  switch (shape) {
    case DiscShape::Square: return {kPi / 4, 4};
    case DiscShape::Round: return {0, 32};
    default: return {kPi / 8, 8};  // octagon, long, offset
  }
}

// Sideways stretch of a fan point at angle a: the right half (cos a > 0)
// counts as even, the left half as odd.
double discOffset(DiscShape shape, double a, double stretch) {
  if (shape != DiscShape::Long && shape != DiscShape::Offset) return 0;
  const bool even = static_cast<long long>(std::trunc((a + kPi / 2) / kPi)) % 2 == 0;
  if (even) return stretch;
  return shape == DiscShape::Long ? -stretch : 0;
}

// The element that owns package, found through the board's element list.
const CXMLElement* ownerOf(const CXMLPackage* package, const CXMLBoard* board) {
  if (!board) return nullptr;
  for (const CXMLElement* element : board->Elements)
    if (element->Package == package) return element;
  return nullptr;
}

const CXMLBoard* boardOf(const CXMLObject& object) { return object.World ? object.World->Board : nullptr; }

// Shape of a via's code; false for codes that draw nothing.
bool viaShape(int code, DiscShape& shape) {
  switch (code) {
    case 0: shape = DiscShape::Square; return true;
    case 1: shape = DiscShape::Round; return true;
    case 2: shape = DiscShape::Octagon; return true;
    default: return false;
  }
}

// Shape of a pad's code; false for codes that draw nothing. Square pads (0)
// are drawn like square vias.
bool padShape(int code, DiscShape& shape) {
  switch (code) {
    case 0: shape = DiscShape::Square; return true;
    case 1: shape = DiscShape::Round; return true;
    case 2: shape = DiscShape::Octagon; return true;
    case 3: shape = DiscShape::Long; return true;
    case 4: shape = DiscShape::Offset; return true;
    default: return false;
  }
}

// A pad's discs on both outer layers around the pad's own origin.
void padDiscs(const DrawContext& context, const CXMLPad& pad, const PlaneTransform& place) {
  DiscShape shape;
  if (!padShape(pad.Shape, shape)) return;
  const double d = pad.Drill * 1.1;
  const double e = static_cast<double>(pad.Elongation / 100);  // whole hundreds only
  for (int layer : {kTopLayer, kBottomLayer}) copperDisc(context, shape, 0, 0, d, context.depths.layerZ(layer), e, place);
}

// A land's rectangle around its own origin at its layer's height.
void landQuads(const SceneContext& context, const CXMLSmd& smd, double z, const PlaneTransform& place) {
  const double hx = (smd.DX / 2) / kUnit;  // integer halves
  const double hy = (smd.DY / 2) / kUnit;
  SceneVertex land[4] = {{-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}};
  placeVertices(land, 4, place);
  drawTwoSided(context, land, 4, z, z - kCopperThickness);
}

}  // namespace

PlaneTransform PlaneTransform::placement(int X, int Y, double angleDegrees) {
  const double a = angleDegrees * kPi / 180;
  return {X / kUnit, Y / kUnit, std::cos(a), std::sin(a)};
}

void copperDisc(const SceneContext& context, DiscShape shape, double x, double y, double d, double z, double elongation,
                const PlaneTransform& place) {
  const DiscLayout layout = discLayout(shape);
  const double step = 2 * kPi / layout.steps;
  const double stretch = elongation * d / 2;
  auto point = [&](double a) {
    return SceneVertex{(x + discOffset(shape, a, stretch) + std::cos(a) * d / 2) / kUnit,
                       (y + std::sin(a) * d / 2) / kUnit, 0};
  };
  const SceneVertex centre = {x / kUnit, y / kUnit, 0};
  for (int i = 0; i < layout.steps; ++i) {
    const double a = layout.first + i * step;
    SceneVertex t[3] = {point(a + step), centre, point(a)};
    placeVertices(t, 3, place);
    drawTwoSided(context, t, 3, z + kDiscHalfThickness, z - kDiscHalfThickness);
  }
}

double wireDirection(int x1, int y1, int x2, int y2) {
  if (x1 == x2) return y1 > y2 ? 3 * kPi / 2 : kPi / 2;
  double a = std::atan((static_cast<double>(y2) - y1) / (static_cast<double>(x2) - x1));
  if (x1 > x2) a += kPi;
  if (a < 0) a += 2 * kPi;
  return a;
}

void drawWireGeometry(const DrawContext& context, const CXMLWire& wire) {
  if (wire.Layer > kBottomLayer && !context.depths.isCopperLayer(wire.Layer)) return;
  const double a = wireDirection(wire.X1, wire.Y1, wire.X2, wire.Y2);
  GroupScope group(context.sink, {SceneGroupKind::Copper, wire.Layer, -1, "", ""});
  const unsigned char* c = wireColour(boardOf(wire), wire.Layer);
  sceneColor(context, c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, 1);
  const double z = context.depths.layerZ(wire.Layer);
  const double ox = std::cos(a + kPi / 2) * wire.Width / 2;
  const double oy = std::sin(a + kPi / 2) * wire.Width / 2;
  const double x1 = wire.X1, y1 = wire.Y1, x2 = wire.X2, y2 = wire.Y2;
  SceneVertex strip[4] = {{(x1 + ox) / kUnit, (y1 + oy) / kUnit, 0},
                          {(x1 - ox) / kUnit, (y1 - oy) / kUnit, 0},
                          {(x2 - ox) / kUnit, (y2 - oy) / kUnit, 0},
                          {(x2 + ox) / kUnit, (y2 + oy) / kUnit, 0}};
  drawTwoSided(context, strip, 4, z, z - kCopperThickness);
  drawWireCap(context, x1, y1, z, a, 0, wire.Width);
  drawWireCap(context, x2, y2, z, a, kPi, wire.Width);
}

void drawSmdLand(const DrawContext& context, const CXMLSmd& smd, const CXMLBoard* board, bool mirrored) {
  GeometrySink& sink = context.sink;
  sink.pushMatrix();
  const int layer = mirrored ? kBottomLayer : kTopLayer;
  setLayerColor(context, board, layer);
  sink.translate(smd.X / kUnit, smd.Y / kUnit, 0);
  sink.rotate(smd.Angle, 0, 0, 1);
  landQuads(context, smd, context.depths.layerZ(layer), PlaneTransform());
  sink.popMatrix();
}

void drawPackageCopper(const DrawContext& context, const CXMLPackage& package, bool mirrored) {
  for (const CXMLPad* pad : package.Pads) drawPad(context, *pad);
  const CXMLBoard* board = boardOf(package);
  for (const CXMLSmd* smd : package.Smds) drawSmdLand(context, *smd, board, mirrored);
}

void emitPackageCopper(const DrawContext& context, const CXMLPackage& package, bool mirrored, ColourRun& colour) {
  for (const CXMLPad* pad : package.Pads) {
    colour.set(0, 1, 0, 1);
    padDiscs(context, *pad, PlaneTransform::placement(pad->X, pad->Y, pad->Angle));
  }
  if (package.Smds.count() == 0) return;
  const int layer = mirrored ? kBottomLayer : kTopLayer;
  const unsigned char* c = layerColour(boardOf(package), layer);
  const double z = context.depths.layerZ(layer);
  for (const CXMLSmd* smd : package.Smds) {
    if (c) colour.set(c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, 1);
    landQuads(context, *smd, z, PlaneTransform::placement(smd->X, smd->Y, smd->Angle));
  }
}

void emitSignalVias(const DrawContext& context, const CXMLSignal& signal, ColourRun& colour) {
  for (const CXMLVia* via : signal.Vias) {
    colour.set(0, 1, 0, 1);
    DiscShape shape;
    if (!viaShape(via->Shape, shape)) continue;
    const double d = via->Drill * 1.1;
    for (int layer : {kTopLayer, kBottomLayer}) {
      GroupScope group(context.sink, {SceneGroupKind::Copper, layer, -1, "", ""});
      copperDisc(context, shape, via->X, via->Y, d, context.depths.layerZ(layer));
    }
  }
}

void drawWire(const DrawContext& context, const CXMLWire& wire) {
  drawCached(context, &wire, RenderPart::Geometry, 0, [&] { drawWireGeometry(context, wire); });
}

void drawVia(const DrawContext& context, const CXMLVia& via) {
  sceneColor(context, 0, 1, 0, 1);
  DiscShape shape;
  if (!viaShape(via.Shape, shape)) return;
  const double d = via.Drill * 1.1;
  for (int layer : {kTopLayer, kBottomLayer}) {
    GroupScope group(context.sink, {SceneGroupKind::Copper, layer, -1, "", ""});
    copperDisc(context, shape, via.X, via.Y, d, context.depths.layerZ(layer));
  }
}

void drawPad(const DrawContext& context, const CXMLPad& pad) {
  GeometrySink& sink = context.sink;
  sink.pushMatrix();
  sceneColor(context, 0, 1, 0, 1);
  sink.translate(pad.X / kUnit, pad.Y / kUnit, 0);
  sink.rotate(pad.Angle, 0, 0, 1);
  padDiscs(context, pad, PlaneTransform());
  sink.popMatrix();
}

void drawSmd(const DrawContext& context, const CXMLSmd& land) {
  // Drawn on its own: the owning element is the one whose package lists it.
  const CXMLBoard* board = boardOf(land);
  bool mirrored = false;
  if (board)
    for (const CXMLElement* element : board->Elements) {
      const CXMLPackage* package = element->Package;
      if (!package) continue;
      for (const CXMLSmd* smd : package->Smds)
        if (smd == &land) mirrored = element->Mirror != 0;
    }
  drawSmdLand(context, land, board, mirrored);
}

void drawPackage(const DrawContext& context, const CXMLPackage& package) {
  const CXMLElement* owner = ownerOf(&package, boardOf(package));
  drawPackageCopper(context, package, owner && owner->Mirror != 0);
}

// Drawn on OpenGL under the window's settings, at the depths of the object's
// board.
void drawWire(const CXMLWire& wire) {
  onWindow(boardOf(wire), [&](const DrawContext& context) { drawWire(context, wire); });
}
void drawVia(const CXMLVia& via) {
  onWindow(boardOf(via), [&](const DrawContext& context) { drawVia(context, via); });
}
void drawPad(const CXMLPad& pad) {
  onWindow(boardOf(pad), [&](const DrawContext& context) { drawPad(context, pad); });
}
void drawSmd(const CXMLSmd& land) {
  onWindow(boardOf(land), [&](const DrawContext& context) { drawSmd(context, land); });
}
void drawPackage(const CXMLPackage& package) {
  onWindow(boardOf(package), [&](const DrawContext& context) { drawPackage(context, package); });
}
