#include "board/KicadExtrasBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "board/KicadBoardUnits.h"
#include "kicad/KicadGeometry.h"
#include "units/Units.h"

using kicad::Point;

namespace {

constexpr double Pi = 3.14159265358979323846;
// Millimetres to scene units (the scene uses board units / 1,000,000).
constexpr double SceneUnitsPerMm = units::kSceneUnitsPerMm;

// Cosine and sine of 2 pi i / Steps, worked out once: pads and holes take
// thousands of circles and rounded corners.
template <int Steps>
const Point* unitCircle() {
  static const std::vector<Point> table = [] {
    std::vector<Point> t;
    for (int i = 0; i < Steps; ++i) t.push_back({std::cos(2 * Pi * i / Steps), std::sin(2 * Pi * i / Steps)});
    return t;
  }();
  return table.data();
}

template <int Steps = 32>
std::vector<Point> circle(Point c, double r) {
  const Point* unit = unitCircle<Steps>();
  std::vector<Point> points(Steps);
  for (int i = 0; i < Steps; ++i) points[i] = {c.X + r * unit[i].X, c.Y + r * unit[i].Y};
  return points;
}

// A rectangle w x h about the origin with rounded corners of radius r and
// the flagged corners cut by c.
std::vector<Point> roundedRect(double w, double h, double r, double c, unsigned chamfered) {
  const double hx = w / 2, hy = h / 2;
  r = std::clamp(r, 0.0, std::min(hx, hy));
  c = std::clamp(c, 0.0, std::min(w, h));
  // Corners in order: top-left, top-right, bottom-right, bottom-left (y down).
  const Point corner[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  const unsigned flag[4] = {kicad::Pad::TopLeft, kicad::Pad::TopRight, kicad::Pad::BottomRight,
                            kicad::Pad::BottomLeft};
  std::vector<Point> points;
  points.reserve(28);
  for (int i = 0; i < 4; ++i) {
    const Point p = corner[i];
    const double sx = p.X < 0 ? 1 : -1, sy = p.Y < 0 ? 1 : -1;  // towards the inside
    if ((chamfered & flag[i]) && c > 0) {
      // The cut runs from one edge to the other, in outline order.
      const Point a{p.X, p.Y + sy * c}, b{p.X + sx * c, p.Y};
      const bool verticalFirst = i == 0 || i == 2;
      points.push_back(verticalFirst ? a : b);
      points.push_back(verticalFirst ? b : a);
    } else if (r > 0) {
      const Point centre{p.X + sx * r, p.Y + sy * r};
      // Quarter arc from the corner's incoming edge to its outgoing edge, in
      // six steps of a twenty-four step circle.
      const Point* unit = unitCircle<24>();
      const int base = i == 0 ? 12 : i == 1 ? 18 : i == 2 ? 0 : 6;
      for (int k = 0; k <= 6; ++k) {
        const Point& u = unit[(base + k) % 24];
        points.push_back({centre.X + r * u.X, centre.Y + r * u.Y});
      }
    } else {
      points.push_back(p);
    }
  }
  return points;
}

std::vector<Point> stadium(double w, double h) {
  return roundedRect(w, h, std::min(w, h) / 2, 0, 0);
}

// A line of the given width as a closed contour (a rectangle).
std::vector<Point> thickSegment(Point a, Point b, double width) {
  const double dx = b.X - a.X, dy = b.Y - a.Y, length = std::hypot(dx, dy);
  if (length <= 0 || width <= 0) return {};
  const double nx = -dy / length * width / 2, ny = dx / length * width / 2;
  return {{a.X + nx, a.Y + ny}, {b.X + nx, b.Y + ny}, {b.X - nx, b.Y - ny}, {a.X - nx, a.Y - ny}};
}

// The points a drawn shape's stroke follows, and whether they close.
std::vector<Point> strokePoints(const kicad::Shape& s, bool& closed) {
  closed = false;
  switch (s.Type) {
    case kicad::Shape::Line: return {s.Start, s.End};
    case kicad::Shape::Arc: return kicad::arcPoints(s.Start, s.Mid, s.End, 10);
    case kicad::Shape::Circle:
      closed = true;
      return circle<48>(s.Start, std::hypot(s.End.X - s.Start.X, s.End.Y - s.Start.Y));
    case kicad::Shape::Rect:
      closed = true;
      return {s.Start, {s.End.X, s.Start.Y}, s.End, {s.Start.X, s.End.Y}};
    case kicad::Shape::Polygon: closed = true; return s.Points;
    case kicad::Shape::Curve: return kicad::bezierPoints(s.Points[0], s.Points[1], s.Points[2], s.Points[3]);
  }
  return {};
}

// A drawn shape as separate contour sets: its filled area, or one rectangle
// a stroke segment.
std::vector<std::vector<std::vector<Point>>> shapeAreas(const kicad::Shape& s) {
  std::vector<std::vector<std::vector<Point>>> areas;
  bool closed = false;
  std::vector<Point> points = strokePoints(s, closed);
  if (s.Filled && closed && points.size() >= 3) areas.push_back({points});
  if (s.Width > 0) {
    if (closed && !points.empty()) points.push_back(points.front());
    for (size_t i = 1; i < points.size(); ++i) {
      std::vector<Point> segment = thickSegment(points[i - 1], points[i], s.Width);
      if (!segment.empty()) areas.push_back({segment});
    }
  }
  return areas;
}

std::vector<Point> padShapeOutline(kicad::Pad::Form form, const kicad::Pad& pad) {
  const double w = pad.Size.X, h = pad.Size.Y;
  switch (form) {
    case kicad::Pad::Circle: return circle({0, 0}, w / 2);
    case kicad::Pad::Oval: return stadium(w, h);
    case kicad::Pad::RoundRect:
      return roundedRect(w, h, pad.RoundRatio * std::min(w, h), pad.ChamferRatio * std::min(w, h), pad.Chamfered);
    case kicad::Pad::Trapezoid: {
      const double hx = w / 2, hy = h / 2, dx = pad.Delta.X / 2, dy = pad.Delta.Y / 2;
      return {{-hx - dy, -hy + dx}, {hx + dy, -hy - dx}, {hx - dy, hy + dx}, {-hx + dy, hy - dx}};
    }
    case kicad::Pad::Rect:
    case kicad::Pad::Custom:
    default:
      return roundedRect(w, h, 0, pad.ChamferRatio * std::min(w, h), pad.Chamfered);
  }
}

// The areas of one kind, by layer (copper 1..16, silkscreen 1 and 16).
struct Sets {
  std::vector<LayerAreas> ByLayer = std::vector<LayerAreas>(17);
  LayerAreas& on(int layer) { return ByLayer[static_cast<size_t>(std::clamp(layer, 1, 16))]; }
  std::vector<LayerAreas> take() {
    std::vector<LayerAreas> out;
    for (size_t layer = 1; layer < ByLayer.size(); ++layer)
      if (ByLayer[layer].areaCount() != 0) {
        ByLayer[layer].Layer = static_cast<int>(layer);
        out.push_back(std::move(ByLayer[layer]));
      }
    return out;
  }
};

// Maps footprint-local millimetres onto scene units.
struct Frame {
  Point At;
  double Angle = 0;
  // Adds points, turned by ownAngle about the origin, moved by offset and
  // placed by the frame, as one contour of the area being built.
  void contour(LayerAreas& out, const std::vector<Point>& points, Point offset = {}, double ownAngle = 0) const {
    const double ownCos = std::cos(ownAngle * Pi / 180), ownSin = std::sin(ownAngle * Pi / 180);
    const double cosA = std::cos(Angle * Pi / 180), sinA = std::sin(Angle * Pi / 180);
    for (const Point& p : points) {
      const Point local = ownAngle == 0 ? p : turned(p, ownCos, ownSin);
      const Point placed = turned({offset.X + local.X, offset.Y + local.Y}, cosA, sinA);
      out.point((At.X + placed.X) * SceneUnitsPerMm, -(At.Y + placed.Y) * SceneUnitsPerMm);
    }
    out.endContour();
  }
  // The turn kicad::rotated makes, with its cosine and sine worked out once.
  static Point turned(Point p, double c, double s) { return {p.X * c + p.Y * s, -p.X * s + p.Y * c}; }
};

int silkLayer(int layer) {
  if (layer == kicad::FrontSilk) return 1;
  if (layer == kicad::BackSilk) return 16;
  return 0;
}

void addSilk(Sets& silk, const kicad::Shape& shape, const Frame& frame) {
  const int layer = silkLayer(shape.Layer);
  if (!layer) return;
  LayerAreas& out = silk.on(layer);
  for (const auto& area : shapeAreas(shape)) {
    for (const std::vector<Point>& points : area) frame.contour(out, points);
    out.endArea();
  }
}

void addPad(Sets& pads, const kicad::Pad& pad, const kicad::Footprint& footprint, bool& any) {
  const Frame frame{footprint.At, footprint.Angle};
  // The pad's own rotation includes the footprint's; undo it for the frame.
  const double ownAngle = pad.Angle - footprint.Angle;
  std::vector<std::vector<Point>> holes;
  if ((pad.Type == kicad::Pad::ThroughHole || pad.Type == kicad::Pad::NonPlated) && pad.Drill.X > 0) {
    const double dx = pad.Drill.X, dy = pad.DrillOval ? pad.Drill.Y : pad.Drill.X;
    std::vector<Point> hole = pad.DrillOval ? stadium(dx, dy) : circle({0, 0}, dx / 2);
    for (Point& p : hole) p = {p.X + pad.DrillOffset.X, p.Y + pad.DrillOffset.Y};
    holes.push_back(hole);
  }
  if (pad.Type == kicad::Pad::NonPlated) return;  // the hole has no copper
  std::vector<std::vector<std::vector<Point>>> areas;
  areas.push_back({padOutline(pad).front()});
  if (pad.Shape == kicad::Pad::Custom)
    for (const kicad::Shape& primitive : pad.Primitives)
      for (auto& area : shapeAreas(primitive)) areas.push_back(area);
  for (int layer = 0; layer < 32; ++layer) {
    if (!(pad.Layers & kicad::layerBit(layer))) continue;
    // Through-hole copper shows on the outer layers only.
    if (pad.Type == kicad::Pad::ThroughHole && layer != kicad::FrontCopper && layer != kicad::BackCopper) continue;
    LayerAreas& out = pads.on(viewerCopperLayer(layer));
    for (size_t i = 0; i < areas.size(); ++i) {
      for (const std::vector<Point>& points : areas[i]) frame.contour(out, points, pad.At, ownAngle);
      // The hole is cut from the pad's main outline.
      if (i == 0)
        for (const std::vector<Point>& hole : holes) frame.contour(out, hole, pad.At, ownAngle);
      out.endArea();
    }
    any = true;
  }
}

// Palette of KiCad's usual stack-up colour names.
bool maskColour(const std::string& name, float* rgb) {
  static const struct {
    const char* Name;
    float R, G, B;
  } named[] = {{"Green", 0.07f, 0.36f, 0.16f}, {"Red", 0.6f, 0.06f, 0.05f},   {"Blue", 0.05f, 0.18f, 0.5f},
               {"Black", 0.06f, 0.06f, 0.06f}, {"White", 0.88f, 0.88f, 0.86f}, {"Yellow", 0.8f, 0.7f, 0.1f},
               {"Purple", 0.3f, 0.1f, 0.4f},   {"Matte Black", 0.08f, 0.08f, 0.08f}, {"Light Green", 0.3f, 0.6f, 0.3f}};
  for (const auto& entry : named)
    if (name == entry.Name) {
      rgb[0] = entry.R, rgb[1] = entry.G, rgb[2] = entry.B;
      return true;
    }
  if (name.size() >= 7 && name[0] == '#') {
    // "#RRGGBB" or "#RRGGBBAA"
    const std::string digits = name.substr(1, 6);  // outlives the end pointer
    char* end = nullptr;
    const unsigned long value = std::strtoul(digits.c_str(), &end, 16);
    if (end && *end == 0) {
      rgb[0] = ((value >> 16) & 0xff) / 255.0f, rgb[1] = ((value >> 8) & 0xff) / 255.0f, rgb[2] = (value & 0xff) / 255.0f;
      return true;
    }
  }
  return false;
}

// The stack-up's layers added up, else the thickness the file states, else
// the usual 1.6 mm; a thickness past any real board's counts as none.
double boardThicknessMm(const kicad::Board& board) {
  auto usable = [](double mm) { return mm > 0 && mm <= 100; };
  double sum = 0;
  for (const kicad::StackLayer& layer : board.Stackup)
    if (layer.Thickness > 0) sum += layer.Thickness;
  if (usable(sum)) return sum;
  return usable(board.Thickness) ? board.Thickness : 1.6;
}

// The layer a stack-up entry names: canonically, or by the user's name of
// a layer (as KiCad 5 wrote them).
int stackLayerId(const kicad::Board& board, const std::string& name) {
  const int layer = kicad::layerByName(name);
  if (layer != kicad::UserOther && layer != kicad::NoLayer) return layer;
  for (const kicad::LayerInfo& info : board.Layers)
    if (!info.UserName.empty() && info.UserName == name) return info.Id;
  return layer;
}

// Every copper layer of the board with its depth: where the stack-up names
// it, the stack-up's layers above it added up; else spaced evenly between
// the faces in the order of the layers.
std::vector<CopperLayerDepth> copperLayerDepths(const kicad::Board& board, double thicknessMm) {
  std::vector<int> layers;
  for (int layer = kicad::FrontCopper + 1; layer < kicad::BackCopper; ++layer)
    if (board.Copper & kicad::layerBit(layer)) layers.push_back(layer);
  layers.insert(layers.begin(), kicad::FrontCopper);
  layers.push_back(kicad::BackCopper);
  double stackSum = 0;
  for (const kicad::StackLayer& layer : board.Stackup)
    if (layer.Thickness > 0) stackSum += layer.Thickness;
  // Stack-up depths are used only when they add up to the thickness drawn.
  const bool stackUsable = stackSum > 0 && std::fabs(stackSum - thicknessMm) < 1e-9;
  std::vector<CopperLayerDepth> out;
  for (size_t k = 0; k < layers.size(); ++k) {
    CopperLayerDepth entry;
    entry.Layer = viewerCopperLayer(layers[k]);
    entry.Name = kicad::canonicalLayerName(layers[k]);
    entry.DepthMm = thicknessMm * static_cast<double>(k) / static_cast<double>(layers.size() - 1);
    if (stackUsable && layers[k] != kicad::FrontCopper && layers[k] != kicad::BackCopper) {
      double above = 0;
      for (const kicad::StackLayer& stack : board.Stackup) {
        if (stackLayerId(board, stack.Name) == layers[k]) {
          entry.DepthMm = above;
          break;
        }
        if (stack.Thickness > 0) above += stack.Thickness;
      }
    }
    if (layers[k] == kicad::BackCopper) entry.DepthMm = thicknessMm;
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace

std::vector<std::vector<Point>> padOutline(const kicad::Pad& pad) {
  const kicad::Pad::Form form = pad.Shape == kicad::Pad::Custom ? pad.Anchor : pad.Shape;
  return {padShapeOutline(form, pad)};
}

PartBody derivedBody(const kicad::Footprint& footprint) {
  PartBody body;
  const bool back = footprint.Layer == kicad::BackCopper;
  struct Box {
    bool Any = false;
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    void add(Point p) {
      MinX = Any ? std::min(MinX, p.X) : p.X, MaxX = Any ? std::max(MaxX, p.X) : p.X;
      MinY = Any ? std::min(MinY, p.Y) : p.Y, MaxY = Any ? std::max(MaxY, p.Y) : p.Y;
      Any = true;
    }
  } fab, courtyard, pads;
  for (const kicad::Shape& shape : footprint.Shapes) {
    Box* box = shape.Layer == kicad::FrontFab || shape.Layer == kicad::BackFab ? &fab
               : shape.Layer == kicad::FrontCourtyard || shape.Layer == kicad::BackCourtyard ? &courtyard
                                                                                               : nullptr;
    if (!box) continue;
    bool closed = false;
    for (const Point& p : strokePoints(shape, closed)) box->add(p);
  }
  int copperPads = 0;
  for (const kicad::Pad& pad : footprint.Pads) {
    if (pad.Type == kicad::Pad::NonPlated) continue;
    ++copperPads;
    // The pad's box about its centre, turned with the pad inside the footprint.
    const std::vector<std::vector<Point>> outline = padOutline(pad);
    for (const Point& p : outline.front()) {
      const Point turned = kicad::rotated(p, pad.Angle - footprint.Angle);
      pads.add({pad.At.X + turned.X, pad.At.Y + turned.Y});
    }
  }
  if (copperPads == 0 && !footprint.Pads.empty()) {
    body.HolesOnly = true;
    return body;
  }
  const Box& chosen = fab.Any ? fab : courtyard.Any ? courtyard : pads;
  if (!chosen.Any || chosen.MaxX - chosen.MinX <= 0 || chosen.MaxY - chosen.MinY <= 0) return body;
  const bool throughHole = footprint.ThroughHole ||
                           std::any_of(footprint.Pads.begin(), footprint.Pads.end(),
                                       [](const kicad::Pad& p) { return p.Type == kicad::Pad::ThroughHole; });
  const bool ic = copperPads > 3;
  const double heightMm = throughHole ? (ic ? 3.5 : 5.0) : (ic ? 1.2 : 0.6);
  body.Derived = true;
  body.MinX = static_cast<float>(chosen.MinX * SceneUnitsPerMm);
  body.MaxX = static_cast<float>(chosen.MaxX * SceneUnitsPerMm);
  // KiCad's y runs downwards; a part on the back is already mirrored in the
  // file and is turned over again when placed, so its y keeps its sign.
  const double y0 = back ? chosen.MinY : -chosen.MaxY, y1 = back ? chosen.MaxY : -chosen.MinY;
  body.MinY = static_cast<float>(y0 * SceneUnitsPerMm);
  body.MaxY = static_cast<float>(y1 * SceneUnitsPerMm);
  body.Height = static_cast<float>(heightMm * SceneUnitsPerMm);
  const float dark[3] = {0.13f, 0.13f, 0.14f}, light[3] = {0.80f, 0.72f, 0.55f};
  const float* colour = ic ? dark : light;
  std::copy(colour, colour + 3, body.Colour);
  return body;
}

BoardExtras buildKicadExtras(const kicad::Board& board) {
  BoardExtras extras;
  extras.ThicknessMm = boardThicknessMm(board);
  extras.CopperLayers = copperLayerDepths(board, extras.ThicknessMm);
  maskColour(board.MaskColour, extras.Mask);
  Sets pads, zones, silk;
  const Frame boardFrame;
  for (const kicad::Shape& shape : board.Shapes) addSilk(silk, shape, boardFrame);
  bool anyPad = false;
  auto addZones = [&](const std::vector<kicad::Zone>& list) {
    for (const kicad::Zone& zone : list) {
      if (zone.RuleArea) continue;
      for (const kicad::Zone::Fill& fill : zone.Fills) {
        if (!kicad::isCopper(fill.Layer)) continue;
        LayerAreas& out = zones.on(viewerCopperLayer(fill.Layer));
        boardFrame.contour(out, fill.Points);
        out.endArea();
      }
    }
  };
  addZones(board.Zones);
  for (const kicad::Footprint& footprint : board.Footprints) {
    const Frame frame{footprint.At, footprint.Angle};
    for (const kicad::Shape& shape : footprint.Shapes) addSilk(silk, shape, frame);
    for (const kicad::Pad& pad : footprint.Pads) addPad(pads, pad, footprint, anyPad);
    addZones(footprint.Zones);
    extras.Parts.push_back(derivedBody(footprint));
  }
  extras.Pads = pads.take();
  extras.Zones = zones.take();
  extras.Silk = silk.take();
  return extras;
}
