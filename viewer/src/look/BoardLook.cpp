/*
 * Builds the drawable look of a board. It sorts every board and part shape, track, zone, text, via
 * and pad of the two outer sides into per-side SideAreas, and it records each drilled hole both as
 * an area and as a Hole entry. Inner copper runs concurrently through Beside from the start, and
 * the back side's areas are worked out beside the front's. Each such job is finished before its
 * output is read. Colours come from the stack-up by layer, and problems are gathered into
 * look.Warnings.
 */
#include "look/BoardLook.h"

#include <algorithm>
#include <cmath>

#include "concurrency/Beside.h"
#include "kicad/KicadGeometry.h"
#include "kicad/OutlineChains.h"
#include "look/Areas.h"
#include "look/InnerCopper.h"
#include "look/Outlines.h"
#include "look/SideAreas.h"
#include "look/TextAreas.h"

namespace look {

namespace {

// Outline strokes whose ends lie this close are joined.
constexpr double kOutlineToleranceMm = 0.01;

// Holds one outer side's layer ids and the board's via tenting default for that side.
struct SideLayers {
  int Copper, Mask, Silk;
  bool TentVias;
};

bool on(pcb::LayerSet layers, int layer) { return (layers & pcb::layerBit(layer)) != 0; }

// The board's outline: the closed loops of its Edge.Cuts strokes, the
// board and its cut-outs (even-odd, so a cut-out inside the board is a hole).
Paths boardOutline(const pcb::Board& board, std::vector<std::string>& warnings) {
  // Strokes that need joining go to pieces. Shapes closed on their own go straight to filledLoops.
  std::vector<std::vector<pcb::Point>> pieces;
  Paths filledLoops;
  auto take = [&](const pcb::Shape& s, const Frame& frame) {
    if (s.Layer != pcb::EdgeCuts) return;
    std::vector<pcb::Point> points;
    switch (s.Type) {
      case pcb::Shape::Line: points = {s.Start, s.End}; break;
      case pcb::Shape::Arc: points = arcLine(s.Start, s.Mid, s.End); break;
      case pcb::Shape::Curve:
        if (s.Points.size() == 4) points = curveLine(s.Points[0], s.Points[1], s.Points[2], s.Points[3]);
        break;
      case pcb::Shape::Circle:
        // The radius is the distance from Start to End. The circle is built in the shape's own
        // coordinates, then framed.
        filledLoops.push_back(toPath(frame(circle(s.Start, std::hypot(s.End.X - s.Start.X, s.End.Y - s.Start.Y)))));
        return;
      case pcb::Shape::Rect:
        filledLoops.push_back(toPath(frame({s.Start, {s.End.X, s.Start.Y}, s.End, {s.Start.X, s.End.Y}})));
        return;
      case pcb::Shape::Polygon: filledLoops.push_back(toPath(frame(s.Points))); return;
    }
    // A curve without exactly four control points adds nothing.
    if (points.size() >= 2) pieces.push_back(frame(std::move(points)));
  };
  for (const pcb::Shape& s : board.Shapes) take(s, Frame{});
  for (const pcb::Part& part : board.Parts)
    for (const pcb::Shape& s : part.Shapes) take(s, Frame{part.At, part.Angle});
  bool open = false;
  for (const kicad::OutlineLoop& loop : kicad::chainOutline(pieces, kOutlineToleranceMm)) {
    if (loop.Closed)
      filledLoops.push_back(toPath(loop.Points));
    else
      open = true;
  }
  if (open) warnings.push_back("the board outline has strokes that do not close; they are left out");
  // Under even-odd, a loop inside the board becomes a cut-out, and a loop inside that cut-out
  // fills again.
  return unite(filledLoops, ClipperLib::pftEvenOdd);
}

// The mask margin of a pad: its own, else its part's, else the board's.
double maskMargin(const pcb::Pad& pad, const pcb::Part& part, const pcb::Board& board) {
  // The pad's own margin wins, then the part's, then the board's pad clearance.
  if (pad.HasMaskMargin) return pad.MaskMargin;
  if (part.HasMaskMargin) return part.MaskMargin;
  return board.Mask.PadClearance;
}

bool viaTented(pcb::Tenting tenting, bool boardDefault) {
  // FromBoard defers to the side's board default. Any other value tents only when it is Covered.
  return tenting == pcb::Tenting::FromBoard ? boardDefault : tenting == pcb::Tenting::Covered;
}

// A zone's area on a layer: its fills there, else (graphics layers are
// not filled) its outline less its cut-outs.
void addZone(AreaBuilder& out, const pcb::Zone& zone, int layer, const Frame& frame) {
  // Rule areas and zones not on this layer draw nothing.
  if (zone.RuleArea || !on(zone.Layers, layer)) return;
  bool filled = false;
  for (const pcb::Zone::Fill& fill : zone.Fills)
    if (fill.Layer == layer) {
      out.fillWithCuts(toPath(frame(fill.Points)));
      filled = true;
    }
  // A copper zone with no fill on the layer draws nothing. Only non-copper layers fall back to the
  // outline.
  if (filled || zone.Outlines.empty() || pcb::isCopper(layer)) return;
  // The first outline is the zone's outer edge, and the rest are cut out of it.
  Paths area{toPath(frame(zone.Outlines.front()))};
  Paths cuts;
  for (size_t i = 1; i < zone.Outlines.size(); ++i) cuts.push_back(toPath(frame(zone.Outlines[i])));
  out.add(subtract(unite(area), unite(cuts)));
}

// The colour the stack-up gives a layer, whichever name (canonical or the
// user's, "F.SilkS" or "F.Silkscreen") it is written under.
std::string stackColour(const pcb::Board& board, int layer) {
  // Both naming forms are tried, and the first stack entry matching either wins.
  for (const pcb::StackLayer& entry : board.Stack.Layers)
    if (pcb::layerNamed(board, entry.Name) == layer || pcb::layerByCanonicalName(entry.Name) == layer)
      return entry.Colour;
  return {};
}

}  // namespace

BoardLook buildBoardLook(const pcb::Board& board, const LookOptions& options) {
  BoardLook look;
  // The inner layers need nothing of the rest: they are worked out beside
  // it (the text layer may be used from several threads).
  std::vector<CopperSheet> inner;
  // Beside runs the lambda concurrently. inner is written only by that job until finish() below.
  Beside innerWork([&] {
    if (options.Inner) inner = innerCopper(board, options.Texts);
  });
  look.Thickness = pcb::boardThickness(board);
  const Paths outline = boardOutline(board, look.Warnings);
  if (outline.empty()) look.Warnings.push_back("the board has no closed outline: no solder mask is drawn");

  const SideLayers sides[2] = {{pcb::FrontCopper, pcb::FrontMask, pcb::FrontSilk, board.Mask.TentViasFront},
                               {pcb::BackCopper, pcb::BackMask, pcb::BackSilk, board.Mask.TentViasBack}};
  SideAreas areas[2];
  AreaBuilder holes;            // every hole, cut from copper and silkscreen

  // Copper depths for the holes' ends.
  std::vector<double> depth(32, -1);
  for (const pcb::CopperDepth& d : pcb::copperDepths(board))
    if (pcb::isCopper(d.Layer)) depth[d.Layer] = d.Depth;
  // Back copper always sits at the full thickness. Otherwise, an unknown depth gives 0 for front
  // copper and the thickness for any other layer, so an inner layer at 0.4 mm yields 0.4.
  auto depthOf = [&](int layer) {
    if (layer == pcb::BackCopper) return look.Thickness;
    return pcb::isCopper(layer) && depth[layer] >= 0 ? depth[layer] : layer == pcb::FrontCopper ? 0.0 : look.Thickness;
  };

  std::string textWarning;
  const text::TextVariables boardVariables = textVariables(board, nullptr);
  const Frame boardFrame;

  // Board graphics, tracks, zones and texts.
  for (const pcb::Shape& s : board.Shapes)
    for (int i = 0; i < 2; ++i) {
      if (s.Layer == sides[i].Copper) addShape(areas[i].copper(""), s, boardFrame);
      if (s.Layer == sides[i].Mask) addShape(areas[i].Openings, s, boardFrame);
      if (s.Layer == sides[i].Silk) addShape(areas[i].Silk, s, boardFrame);
    }
  for (const pcb::Track& t : board.Tracks)
    for (int i = 0; i < 2; ++i)
      if (t.Layer == sides[i].Copper) areas[i].copper(t.Net).stroke(toPath(std::vector<pcb::Point>{t.Start, t.End}), t.Width);
  for (const pcb::TrackArc& a : board.Arcs)
    for (int i = 0; i < 2; ++i)
      if (a.Layer == sides[i].Copper) areas[i].copper(a.Net).stroke(toPath(arcLine(a.Start, a.Mid, a.End)), a.Width);
  for (const pcb::Zone& z : board.Zones)
    for (int i = 0; i < 2; ++i) {
      addZone(areas[i].copper(z.Net), z, sides[i].Copper, boardFrame);
      addZone(areas[i].Openings, z, sides[i].Mask, boardFrame);
    }
  for (const pcb::Text& t : board.Texts)
    for (int i = 0; i < 2 && options.Texts; ++i) {
      if (t.Layer == sides[i].Copper) addText(areas[i].copper(""), t, nullptr, boardVariables, &textWarning);
      if (t.Layer == sides[i].Silk) addText(areas[i].Silk, t, nullptr, boardVariables, &textWarning);
    }

  // Vias: rings on the outer sides they reach, openings where not tented,
  // and their holes.
  for (const pcb::Via& via : board.Vias) {
    // A via with neither drill nor size is skipped.
    if (!(via.Drill > 0) && !(via.Size > 0)) continue;
    // Ordering the ends lets a via written back-to-front still span the same layer range.
    const int from = std::min(via.From, via.To), to = std::max(via.From, via.To);
    const bool tented[2] = {viaTented(via.Front, board.Mask.TentViasFront), viaTented(via.Back, board.Mask.TentViasBack)};
    const Path ring = toPath(viaOutline(via));
    const Path hole = via.Drill > 0 ? holePath({via.Drill, via.Drill}, false, Frame{via.At}) : Path{};
    for (int i = 0; i < 2; ++i) {
      const int layer = sides[i].Copper;
      // A side gets a ring only when its copper layer lies within the via's range.
      if (layer < from || layer > to) continue;
      // An open via's ring lies wholly in its opening when that is not shrunk.
      const bool bare = !tented[i] && board.Mask.PadClearance >= 0;
      (bare ? areas[i].Nets[via.Net].Bare : areas[i].copper(via.Net)).fill(ring);
      if (!tented[i]) {
        // The opening is the ring grown by the board clearance, so a negative clearance shrinks
        // it.
        areas[i].Openings.add(grow({ring}, board.Mask.PadClearance));
        if (!hole.empty()) areas[i].MaskHoles.fill(hole);
      }
    }
    // This single set of holes is cut from both sides' copper and silkscreen, and from the body
    // faces.
    if (!hole.empty()) holes.fill(hole);
    Hole h;
    h.At = {via.At.X, via.At.Y};
    h.Size = {via.Drill, via.Drill};
    h.Plated = true;
    h.Ring = {via.Size, via.Size};
    h.Via = true;
    h.From = from;
    h.To = to;
    // Top and Bottom are the depths of the via's end layers, as given by depthOf.
    h.Top = depthOf(from);
    h.Bottom = depthOf(to);
    look.Holes.push_back(h);
  }

  // Parts: pads, graphics, zones and texts.
  for (const pcb::Part& part : board.Parts) {
    const Frame partFrame{part.At, part.Angle};
    for (const pcb::Shape& s : part.Shapes)
      for (int i = 0; i < 2; ++i) {
        if (s.Layer == sides[i].Copper) addShape(areas[i].copper(""), s, partFrame);
        if (s.Layer == sides[i].Mask) addShape(areas[i].Openings, s, partFrame);
        if (s.Layer == sides[i].Silk) addShape(areas[i].Silk, s, partFrame);
      }
    for (const pcb::Zone& z : part.Zones)
      for (int i = 0; i < 2; ++i) {
        addZone(areas[i].copper(z.Net), z, sides[i].Copper, partFrame);
        addZone(areas[i].Openings, z, sides[i].Mask, partFrame);
      }
    for (const pcb::Pad& pad : part.Pads) {
      const Frame frame = padFrame(pad, part);
      // Only through-hole and non-plated pads with a positive drill get a hole, so a drill on a
      // surface pad is ignored.
      const bool drilled = pad.Drill.X > 0 && (pad.Type == pcb::Pad::ThroughHole || pad.Type == pcb::Pad::NonPlated);
      const Path hole = drilled ? holePath(pad.Drill, pad.DrillOval, frame) : Path{};
      AreaBuilder shape;
      addPadCopper(shape, pad, frame);
      // The pad's copper is built once and reused for both sides and their mask openings.
      const Paths padArea = shape.build();
      for (int i = 0; i < 2; ++i) {
        const double margin = maskMargin(pad, part, board);
        const bool opened = on(pad.Layers, sides[i].Mask);
        // Non-plated pads add no copper. Pads whose mask opening is not shrunk count as bare
        // copper, as with vias.
        if (pad.Type != pcb::Pad::NonPlated && on(pad.Layers, sides[i].Copper))
          (opened && margin >= 0 ? areas[i].Nets[pad.Net].Bare : areas[i].copper(pad.Net)).add(padArea);
        if (opened) areas[i].Openings.add(grow(padArea, margin));
        // Every hole is recorded as a mask hole on both sides, whatever the pad's layers.
        if (!hole.empty()) areas[i].MaskHoles.fill(hole);
      }
      if (hole.empty()) continue;
      holes.fill(hole);
      Hole h;
      h.At = {frame.At.X, frame.At.Y};
      // A round drill uses X for both axes. The hole is a slot only when it is oval with unequal
      // sides.
      h.Size = {pad.Drill.X, pad.DrillOval ? pad.Drill.Y : pad.Drill.X};
      h.Slot = pad.DrillOval && h.Size.x != h.Size.y;
      h.Angle = pad.Angle;
      h.Plated = pad.Type == pcb::Pad::ThroughHole;
      // Only plated holes carry a ring, sized like the pad.
      if (h.Plated) h.Ring = {pad.Size.X, pad.Size.Y};
      // Pad holes always span the full board thickness.
      h.Top = 0;
      h.Bottom = look.Thickness;
      look.Holes.push_back(h);
    }
    const text::TextVariables variables = textVariables(board, &part);
    for (const pcb::Text& t : part.Texts)
      for (int i = 0; i < 2 && options.Texts; ++i) {
        if (t.Layer == sides[i].Copper) addText(areas[i].copper(""), t, &part, variables, &textWarning);
        if (t.Layer == sides[i].Silk) addText(areas[i].Silk, t, &part, variables, &textWarning);
      }
  }
  // All text problems share one message, added once.
  if (!textWarning.empty()) look.Warnings.push_back(textWarning);

  // The areas of each side, the back's beside the front's on a thread of
  // its own (they share only what they read), and the body's faces.
  Side* out[2] = {&look.Front, &look.Back};
  // The back's areas are worked out on another thread while this one does the front and the body
  // faces. back.finish() must come before look.Back is read in the colour loop.
  Beside back([&] { workOutSide(areas[1], outline, holes.fills(), look.Back); });
  workOutSide(areas[0], outline, holes.fills(), look.Front);
  // The body faces are the outline with every hole cut out.
  look.Faces = toPolygons(cutOut(outline, holes));
  back.finish();
  for (int i = 0; i < 2; ++i) {
    Side& side = *out[i];
    side.MaskColour = maskColour(stackColour(board, sides[i].Mask));
    side.CoveredColour = coveredCopperColour(side.MaskColour);
    side.FinishColour = finishColour(board.Stack.CopperFinish);
    side.SilkColour = silkColour(stackColour(board, sides[i].Silk));
  }
  look.Outline = toPolygons(outline);
  // The inner-copper job must finish before its vector is moved into the look.
  innerWork.finish();
  look.Inner = std::move(inner);

  // The body's edge: the first dielectric the stack-up describes.
  std::string bodyColourName, material;
  for (const pcb::StackLayer& layer : board.Stack.Layers)
    if (layer.Type == "core" || layer.Type == "prepreg" || layer.Name.rfind("dielectric", 0) == 0) {
      bodyColourName = layer.Colour;
      material = layer.Material;
      break;
    }
  look.Body = bodyColour(bodyColourName, material);
  return look;
}

}  // namespace look
