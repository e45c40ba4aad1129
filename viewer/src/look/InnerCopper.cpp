/*
 * Gathers the copper of each inner layer as separate polygons, each paired with that layer's
 * depth. innerCopper finds the layers and their depths, and calls layerPieces once per inner
 * layer. layerPieces walks the board's tracks, arcs, zones, shapes, texts and vias, then each
 * part's shapes, zones, pads and texts. Part items are placed through a Frame before being turned
 * into pieces. Each item is built on its own, so pieces of one layer are never united with one
 * another.
 */
#include "look/InnerCopper.h"

#include <algorithm>
#include <cmath>

#include "kicad/KicadGeometry.h"
#include "look/Areas.h"
#include "look/Outlines.h"
#include "look/TextAreas.h"

namespace look {

namespace {

bool on(pcb::LayerSet layers, int layer) { return (layers & pcb::layerBit(layer)) != 0; }

using ClipperLib::Area;

// A ring as a piece, turned the way Clipper turns outlines.
Polygon piece(const std::vector<pcb::Point>& points) {
  // Points with a NaN or infinite coordinate are dropped rather than passed on.
  Polygon out;
  out.outline.reserve(points.size());
  for (const pcb::Point& p : points)
    if (std::isfinite(p.X) && std::isfinite(p.Y)) out.outline.push_back({p.X, p.Y});
  // A negative doubled signed area means the ring runs the other way; reversing it gives a
  // positive area, the same sign addZone treats as an outline.
  if (text::signedArea2(out.outline) < 0) std::reverse(out.outline.begin(), out.outline.end());
  return out;
}

// toPolygons splits a union into outlines with their holes, and each is moved in as its own piece.
void addPieces(std::vector<Polygon>& out, const Paths& area) {
  for (Polygon& p : toPolygons(area)) out.push_back(std::move(p));
}

void addPieces(std::vector<Polygon>& out, const AreaBuilder& area) {
  // An empty builder adds no piece.
  if (!area.empty()) addPieces(out, area.build());
}

// A zone's fills on the layer, each with its holes (files join them to the
// outline by zero-width cuts).
void addZone(std::vector<Polygon>& out, const pcb::Zone& zone, int layer, const Frame& frame) {
  // Rule areas give no copper, and zones not on this layer are skipped before their fills are
  // read.
  if (zone.RuleArea || !on(zone.Layers, layer)) return;
  for (const pcb::Zone::Fill& fill : zone.Fills)
    if (fill.Layer == layer) {
      // The fill points go through the frame first, so a part's zone lands at the part's
      // placement.
      Paths rings = splitAtCuts(toPath(frame(fill.Points)));
      // Outlines have positive area and holes negative, so counting positive rings tells how many
      // outlines the fill has.
      const auto outlines = std::count_if(rings.begin(), rings.end(), [](const Path& r) { return Area(r) > 0; });
      // With zero or several outlines, sign alone cannot pair holes with their outline, so the
      // rings are united and the union sorts them.
      if (outlines != 1) {
        addPieces(out, unite(rings));
        continue;
      }
      // One outline: every other ring is one of its holes.
      Polygon fillPiece;
      for (const Path& ring : rings) {
        if (Area(ring) > 0)
          fillPiece.outline = contourOf(ring);
        else
          fillPiece.holes.push_back(contourOf(ring));
      }
      out.push_back(std::move(fillPiece));
    }
}

void addShapes(std::vector<Polygon>& out, const std::vector<pcb::Shape>& shapes, int layer, const Frame& frame) {
  for (const pcb::Shape& s : shapes)
    if (s.Layer == layer) {
      // A builder per shape keeps each shape its own piece.
      AreaBuilder area;
      addShape(area, s, frame);
      addPieces(out, area);
    }
}

void addTexts(std::vector<Polygon>& out, const std::vector<pcb::Text>& texts, int layer, const pcb::Part* part,
              const text::TextVariables& variables) {
  for (const pcb::Text& t : texts)
    if (t.Layer == layer) {
      AreaBuilder area;
      addText(area, t, part, variables);
      addPieces(out, area);
    }
}

std::vector<Polygon> layerPieces(const pcb::Board& board, int layer, bool texts) {
  std::vector<Polygon> out;
  // A default Frame neither turns nor moves, so board items keep their coordinates.
  const Frame boardFrame;
  for (const pcb::Track& t : board.Tracks)
    if (t.Layer == layer && t.Width > 0) out.push_back(piece(strokeOutline(t.Start, t.End, t.Width)));
  for (const pcb::TrackArc& a : board.Arcs)
    if (a.Layer == layer) {
      AreaBuilder area;
      area.stroke(toPath(arcLine(a.Start, a.Mid, a.End)), a.Width);
      addPieces(out, area);
    }
  for (const pcb::Zone& z : board.Zones) addZone(out, z, layer, boardFrame);
  addShapes(out, board.Shapes, layer, boardFrame);
  // Board texts belong to no part, so their variables come from the board alone.
  if (texts) addTexts(out, board.Texts, layer, nullptr, textVariables(board, nullptr));
  for (const pcb::Via& via : board.Vias) {
    // From and To may be written either way round. For example, From 4 and To 2 give layers 2, 3
    // and 4 a ring.
    const int from = std::min(via.From, via.To), to = std::max(via.From, via.To);
    if (via.Size > 0 && layer >= from && layer <= to) out.push_back(piece(viaOutline(via)));
  }
  for (const pcb::Part& part : board.Parts) {
    const Frame partFrame{part.At, part.Angle};
    addShapes(out, part.Shapes, layer, partFrame);
    for (const pcb::Zone& z : part.Zones) addZone(out, z, layer, partFrame);
    for (const pcb::Pad& pad : part.Pads)
      if (pad.Type != pcb::Pad::NonPlated && on(pad.Layers, layer)) {
        AreaBuilder area;
        addPadCopper(area, pad, padFrame(pad, part));
        addPieces(out, area);
      }
    bool partTexts = false;
    // partTexts is true only when texts are wanted and some part text sits on this layer.
    // textVariables is then worked out only for such parts.
    for (const pcb::Text& t : part.Texts) partTexts = partTexts || (texts && t.Layer == layer);
    if (partTexts) addTexts(out, part.Texts, layer, &part, textVariables(board, &part));
  }
  return out;
}

}  // namespace

std::vector<CopperSheet> innerCopper(const pcb::Board& board, bool texts) {
  // The layer table's copper and the stack-up's; their depths as the board
  // model works them out for that set.
  pcb::Board layers;
  layers.Thickness = board.Thickness;
  layers.Layers = board.Layers;
  layers.Stack = board.Stack;
  layers.Copper = board.Copper;
  for (const pcb::StackLayer& entry : board.Stack.Layers) {
    const int layer = pcb::layerNamed(board, entry.Name);
    // A copper layer named only in the stack-up is added to the set, so it still gets a sheet.
    if (pcb::isCopper(layer)) layers.Copper |= pcb::layerBit(layer);
  }
  std::vector<CopperSheet> sheets;
  for (const pcb::CopperDepth& d : pcb::copperDepths(layers)) {
    // The outer layers are drawn as the sides, not as sheets.
    if (d.Layer == pcb::FrontCopper || d.Layer == pcb::BackCopper) continue;
    CopperSheet sheet;
    sheet.Layer = d.Layer;
    sheet.Depth = d.Depth;
    sheet.Pieces = layerPieces(board, d.Layer, texts);
    sheets.push_back(std::move(sheet));
  }
  return sheets;
}

}  // namespace look
