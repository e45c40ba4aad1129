#include "drawing/ModelCopper.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/KicadBoardUnits.h"
#include "drawing/CopperShapes.h"
#include "drawing/DrawContext.h"
#include "drawing/LayerPalette.h"
#include "kicad/KicadGeometry.h"
#include "pcb/Board.h"
#include "scene/ColourRun.h"
#include "scene/GeometrySink.h"
#include "scene/RenderCache.h"
#include "scene/ScenePrimitives.h"
#include "units/Units.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kUnit = units::kFileUnitsPerSceneUnit;  // file units per scene unit
constexpr int kTopLayer = 1;
constexpr int kBottomLayer = 16;
// The copper of a via or pad is 1.1 times its hole.
constexpr double kCopperPerDrill = 1.1;

// Millimetres on the grid of file units. The XML boards' values lie on it, so
// they come back exactly as their records hold them; an integer negated
// keeps y = 0 a positive zero.
long long fileUnits(double mm) { return units::toFileUnits(mm); }
double fileX(double mm) { return static_cast<double>(fileUnits(mm)); }
double fileY(double mm) { return static_cast<double>(-fileUnits(mm)); }  // y upwards, as the scene has it

// Half an octagon around p (file units) closing the wire end: turn 0 puts it
// behind the start point, turn pi in front of the end point.
void drawWireCap(const SceneContext& context, double px, double py, double z, double a, double turn, double width) {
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

// A disc's outline for a pad's form; false for forms that draw no copper.
bool padDisc(const pcb::Pad& pad, DiscShape& shape) {
  switch (pad.Shape) {
    case pcb::Pad::Rect: shape = DiscShape::Square; return true;
    case pcb::Pad::Circle: shape = DiscShape::Round; return true;
    case pcb::Pad::Octagon: shape = DiscShape::Octagon; return true;
    case pcb::Pad::Oval: shape = DiscShape::Long; return true;
    case pcb::Pad::Offset: shape = DiscShape::Offset; return true;
    default: return false;
  }
}

DiscShape viaDisc(const pcb::Via& via) {
  switch (via.Shape) {
    case pcb::Via::Square: return DiscShape::Square;
    case pcb::Via::Octagon: return DiscShape::Octagon;
    default: return DiscShape::Round;
  }
}

// Where a pad lies on the board, in file units, and its turn.
struct PadPlace {
  double x, y, angle;
};

PadPlace padPlace(const pcb::Pad& pad, const pcb::Part& part) {
  const pcb::Point turned = kicad::rotated(pad.At, part.Angle);
  return {fileX(part.At.X + turned.X), fileY(part.At.Y + turned.Y), pad.Angle};
}

bool onLayer(const pcb::Pad& pad, int layer) { return (pad.Layers & pcb::layerBit(layer)) != 0; }

// A land lies on the back copper when that is its layer, else on the front.
int landLayer(const pcb::Pad& pad) {
  return onLayer(pad, pcb::BackCopper) && !onLayer(pad, pcb::FrontCopper) ? kBottomLayer : kTopLayer;
}

// A through-hole pad's discs on the outer layers it has, around the pad's own
// origin.
void padDiscs(const DrawContext& context, const pcb::Pad& pad, const PlaneTransform& place) {
  DiscShape shape;
  if (!padDisc(pad, shape)) return;
  const double d = static_cast<double>(fileUnits(pad.Drill.X)) * kCopperPerDrill;
  const double e = static_cast<double>(std::llround(pad.Elongation) / 100);  // whole hundreds only
  for (int layer : {pcb::FrontCopper, pcb::BackCopper})
    if (onLayer(pad, layer))
      copperDisc(context, shape, 0, 0, d, context.depths.layerZ(sceneCopperLayer(layer)), e, place);
}

// A land's rectangle around its own origin at its layer's height.
void landQuads(const DrawContext& context, const pcb::Pad& pad, const PlaneTransform& place) {
  const double hx = static_cast<double>(fileUnits(pad.Size.X) / 2) / kUnit;  // integer halves
  const double hy = static_cast<double>(fileUnits(pad.Size.Y) / 2) / kUnit;
  const double z = context.depths.layerZ(landLayer(pad));
  SceneVertex land[4] = {{-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}};
  placeVertices(land, 4, place);
  drawTwoSided(context, land, 4, z, z - kCopperThickness);
}

const unsigned char* landColour(const pcb::Board& board, const pcb::Pad& pad) {
  return modelLayerColour(board, landLayer(pad) == kBottomLayer ? pcb::BackCopper : pcb::FrontCopper);
}

// A track on no layer of the model: an XML board's wire below layer 1.
bool aboveTheLayers(const pcb::Track& track) { return track.Layer == pcb::NoLayer; }

// The colour of the layer the file numbers `number`: that of the last entry
// of the layer table with that number, else the front copper's, else the
// palette's light grey.
const unsigned char* fileLayerColour(const pcb::Board& board, int number) {
  const unsigned char* colour = nullptr;
  for (const pcb::LayerInfo& info : board.Layers)
    if (info.Ordinal == number && info.Colour >= 0) colour = paletteEntry(info.Colour);
  return colour ? colour : trackColour(board, pcb::FrontCopper);
}

void drawTrack(const DrawContext& context, const pcb::Board& board, const pcb::Track& track) {
  if (!pcb::isCopper(track.Layer) && !aboveTheLayers(track)) return;
  drawCached(context, &track, RenderPart::Geometry, 0, [&] { drawBoardTrack(context, board, track); });
}

}  // namespace

int sceneCopperLayer(int layer) { return viewerCopperLayer(layer); }

const unsigned char* modelLayerColour(const pcb::Board& board, int layer) {
  const unsigned char* colour = nullptr;
  for (const pcb::LayerInfo& info : board.Layers)
    if (info.Id == layer && info.Colour >= 0) colour = paletteEntry(info.Colour);
  return colour;
}

const unsigned char* trackColour(const pcb::Board& board, int layer) {
  if (const unsigned char* colour = modelLayerColour(board, layer)) return colour;
  if (const unsigned char* colour = modelLayerColour(board, pcb::FrontCopper)) return colour;
  return paletteEntry(kFallbackPaletteIndex);
}

void drawTrackGeometry(const DrawContext& context, const pcb::Track& track, int layer, const unsigned char* colour) {
  if (layer > kBottomLayer && !context.depths.isCopperLayer(layer)) return;
  const double x1 = fileX(track.Start.X), y1 = fileY(track.Start.Y);
  const double x2 = fileX(track.End.X), y2 = fileY(track.End.Y);
  const double width = fileX(track.Width);
  const double a = wireDirection(x1, y1, x2, y2);
  GroupScope group(context.sink, {SceneGroupKind::Copper, layer, -1, "", ""});
  sceneColor(context, colour[0] / 255.0, colour[1] / 255.0, colour[2] / 255.0, 1);
  const double z = context.depths.layerZ(layer);
  const double ox = std::cos(a + kPi / 2) * width / 2;
  const double oy = std::sin(a + kPi / 2) * width / 2;
  SceneVertex strip[4] = {{(x1 + ox) / kUnit, (y1 + oy) / kUnit, 0},
                          {(x1 - ox) / kUnit, (y1 - oy) / kUnit, 0},
                          {(x2 - ox) / kUnit, (y2 - oy) / kUnit, 0},
                          {(x2 + ox) / kUnit, (y2 + oy) / kUnit, 0}};
  drawTwoSided(context, strip, 4, z, z - kCopperThickness);
  drawWireCap(context, x1, y1, z, a, 0, width);
  drawWireCap(context, x2, y2, z, a, kPi, width);
}

void drawBoardTrack(const DrawContext& context, const pcb::Board& board, const pcb::Track& track) {
  if (aboveTheLayers(track))
    drawTrackGeometry(context, track, track.FileLayer, fileLayerColour(board, track.FileLayer));
  else if (pcb::isCopper(track.Layer))
    drawTrackGeometry(context, track, sceneCopperLayer(track.Layer), trackColour(board, track.Layer));
}

void drawViaDiscs(const DrawContext& context, const pcb::Via& via) {
  const DiscShape shape = viaDisc(via);
  const double d = static_cast<double>(fileUnits(via.Drill)) * kCopperPerDrill;
  const double x = fileX(via.At.X), y = fileY(via.At.Y);
  for (int layer : {kTopLayer, kBottomLayer}) {
    GroupScope group(context.sink, {SceneGroupKind::Copper, layer, -1, "", ""});
    copperDisc(context, shape, x, y, d, context.depths.layerZ(layer));
  }
}

void drawPadCopper(const DrawContext& context, const pcb::Pad& pad, const pcb::Part& part,
                   const unsigned char* landColour) {
  const PadPlace place = padPlace(pad, part);
  GeometrySink& sink = context.sink;
  sink.pushMatrix();
  const bool land = pad.Type == pcb::Pad::Smd;
  if (!land)
    sceneColor(context, 0, 1, 0, 1);
  else if (landColour)
    sceneColor(context, landColour[0] / 255.0, landColour[1] / 255.0, landColour[2] / 255.0, 1);
  sink.translate(place.x / kUnit, place.y / kUnit, 0);
  sink.rotate(place.angle, 0, 0, 1);
  if (land)
    landQuads(context, pad, PlaneTransform());
  else
    padDiscs(context, pad, PlaneTransform());
  sink.popMatrix();
}

void emitPadCopper(const DrawContext& context, const pcb::Pad& pad, const pcb::Part& part,
                   const unsigned char* landColour, ColourRun& colour) {
  const PadPlace place = padPlace(pad, part);
  const PlaneTransform transform = PlaneTransform::placement(place.x, place.y, place.angle);
  if (pad.Type != pcb::Pad::Smd) {
    colour.set(0, 1, 0, 1);
    padDiscs(context, pad, transform);
    return;
  }
  if (landColour) colour.set(landColour[0] / 255.0, landColour[1] / 255.0, landColour[2] / 255.0, 1);
  landQuads(context, pad, transform);
}

void drawModelCopper(const DrawContext& context, const pcb::Board& board, RenderCache* viaCache) {
  // Tracks above the layers first, in their order; then net by net in the
  // board's order of nets; tracks and vias of no net, or of a net the board
  // does not list, last.
  for (const pcb::Track& track : board.Tracks)
    if (aboveTheLayers(track)) drawTrack(context, board, track);
  std::unordered_map<std::string, size_t> rank;
  for (const std::string& net : board.Nets)
    if (!net.empty()) rank.emplace(net, rank.size());
  const size_t unlisted = rank.size();
  auto rankOf = [&](const std::string& net) {
    const auto found = rank.find(net);
    return found == rank.end() ? unlisted : found->second;
  };
  std::vector<std::vector<const pcb::Track*>> tracks(unlisted + 1);
  std::vector<std::vector<const pcb::Via*>> vias(unlisted + 1);
  for (const pcb::Track& track : board.Tracks)
    if (!aboveTheLayers(track)) tracks[rankOf(track.Net)].push_back(&track);
  for (const pcb::Via& via : board.Vias) vias[rankOf(via.Net)].push_back(&via);
  for (size_t net = 0; net <= unlisted; ++net) {
    if (tracks[net].empty() && vias[net].empty()) continue;
    if (!viaCache) {
      for (const pcb::Track* track : tracks[net]) drawTrack(context, board, *track);
      for (const pcb::Via* via : vias[net]) {
        sceneColor(context, 0, 1, 0, 1);
        drawViaDiscs(context, *via);
      }
      continue;
    }
    // A net's copper is one display list: a list of each track costs more to
    // compile than drawing the track.
    const void* owner = tracks[net].empty() ? static_cast<const void*>(vias[net].front())
                                            : static_cast<const void*>(tracks[net].front());
    viaCache->draw(context, owner, RenderPart::Net, 0, [&] {
      for (const pcb::Track* track : tracks[net])
        if (pcb::isCopper(track->Layer)) drawBoardTrack(context, board, *track);
      ColourRun colour(context);
      for (const pcb::Via* via : vias[net]) {
        colour.set(0, 1, 0, 1);
        drawViaDiscs(context, *via);
      }
    });
  }
}

void drawPartCopper(const DrawContext& context, const pcb::Board& board, const pcb::Part& part) {
  for (const pcb::Pad& pad : part.Pads) drawPadCopper(context, pad, part, landColour(board, pad));
}

void emitPartCopper(const DrawContext& context, const pcb::Board& board, const pcb::Part& part, ColourRun& colour) {
  for (const pcb::Pad& pad : part.Pads) emitPadCopper(context, pad, part, landColour(board, pad), colour);
}
