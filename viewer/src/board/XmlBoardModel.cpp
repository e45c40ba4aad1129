#include "board/XmlBoardModel.h"

#include <cmath>
#include <string>
#include <unordered_set>

#include "board/CXMLBoard.h"
#include "board/CXMLSignal.h"
#include "board/CXMLWire.h"
#include "units/Units.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double mm(int fileUnits) { return fileUnits / units::kFileUnitsPerMm; }
pcb::Point at(int x, int y) { return {mm(x), -mm(y)}; }

// A disc pad's copper is 1.1 times its hole, as the board's pads are drawn.
constexpr double kPadPerDrill = 1.1;

}  // namespace

pcb::Pad xmlPad(const CXMLPad& source) {
  pcb::Pad pad;
  pad.Type = pcb::Pad::ThroughHole;
  // Codes the drawing does not know draw no copper: a custom pad of no
  // primitives.
  switch (source.Shape) {
    case 0: pad.Shape = pcb::Pad::Rect; break;
    case 1: pad.Shape = pcb::Pad::Circle; break;
    case 2: pad.Shape = pcb::Pad::Octagon; break;
    case 3: pad.Shape = pcb::Pad::Oval; break;
    case 4: pad.Shape = pcb::Pad::Offset; break;
    default: pad.Shape = pcb::Pad::Custom; break;
  }
  pad.At = at(source.X, source.Y);
  pad.Angle = source.Angle;
  pad.Drill.X = pad.Drill.Y = mm(source.Drill);
  const double d = mm(source.Drill) * kPadPerDrill;
  // Elongation counts in whole hundreds, as the pads are drawn.
  pad.Elongation = 100 * (source.Elongation / 100);
  const double stretch = pad.Shape == pcb::Pad::Oval ? 2 : pad.Shape == pcb::Pad::Offset ? 1 : 0;
  pad.Size = {d + stretch * (pad.Elongation / 100) * d / 2, d};
  // A square's corners lie on the disc of diameter d.
  if (pad.Shape == pcb::Pad::Rect) pad.Size = {d / std::sqrt(2.0), d / std::sqrt(2.0)};
  pad.Layers = pcb::AllCopper;
  return pad;
}

pcb::Pad xmlLand(const CXMLSmd& source, bool mirrored) {
  pcb::Pad pad;
  pad.Type = pcb::Pad::Smd;
  pad.Shape = pcb::Pad::Rect;
  pad.At = at(source.X, source.Y);
  pad.Angle = source.Angle;
  pad.Size = {mm(source.DX), mm(source.DY)};
  pad.Layers = pcb::layerBit(mirrored ? pcb::BackCopper : pcb::FrontCopper);
  return pad;
}

pcb::Track xmlTrack(const CXMLWire& wire) {
  pcb::Track track;
  track.Start = at(wire.X1, wire.Y1);
  track.End = at(wire.X2, wire.Y2);
  track.Width = mm(wire.Width);
  if (wire.Layer < 1) {
    track.Layer = pcb::NoLayer;
    track.FileLayer = wire.Layer;
  } else {
    track.Layer = xmlBoardLayer(wire.Layer);
  }
  return track;
}

bool xmlVia(const CXMLVia& source, pcb::Via& via) {
  switch (source.Shape) {
    case 0: via.Shape = pcb::Via::Square; break;
    case 1: via.Shape = pcb::Via::Round; break;
    case 2: via.Shape = pcb::Via::Octagon; break;
    default: return false;
  }
  via.At = at(source.X, source.Y);
  via.Size = mm(source.Diameter);
  via.Drill = mm(source.Drill);
  return true;
}

namespace {

// The records place pads and lands on the board; the model keeps them in
// their part's frame (turned back by the part's angle, y downwards).
void intoPartFrame(pcb::Pad& pad, const pcb::Part& part) {
  const double a = -part.Angle * kPi / 180;
  // Angles are counter-clockwise as seen from the front, with y downwards.
  const double dx = pad.At.X - part.At.X, dy = -(pad.At.Y - part.At.Y);
  pad.At = {dx * std::cos(a) - dy * std::sin(a), -(dx * std::sin(a) + dy * std::cos(a))};
}

}  // namespace

int xmlBoardLayer(int layer) {
  if (layer == 1) return pcb::FrontCopper;
  if (layer == 16) return pcb::BackCopper;
  if (layer >= 2 && layer <= 15) return layer - 1;
  if (layer == kOutlineLayer) return pcb::EdgeCuts;
  return pcb::UserOther;
}

pcb::Board xmlBoardModel(const CXMLBoard& board) {
  pcb::Board model;
  model.Generator = "xml";
  model.Thickness = 1.0;
  model.Copper = pcb::layerBit(pcb::FrontCopper) | pcb::layerBit(pcb::BackCopper);
  for (const CXMLLayer* layer : board.Layers) {
    pcb::LayerInfo info;
    info.Id = xmlBoardLayer(layer->Number);
    info.Ordinal = layer->Number;
    info.Name = pcb::canonicalLayerName(info.Id);
    // A colour outside the 16-entry palette is drawn in its light grey (7).
    info.Colour = layer->Color >= 0 && layer->Color < 16 ? layer->Color : 7;
    if (pcb::isCopper(info.Id)) model.Copper |= pcb::layerBit(info.Id);
    model.Layers.push_back(std::move(info));
  }
  // Each signal is a net of its name; the board's own wires belong to none
  // (net 0, with no name). A signal without a name, or with one an earlier
  // signal has, is told apart by its place among the signals: "#3", "GND#7".
  model.Nets.push_back("");
  // The outline is the board's own wires on its layer; a signal's wire there
  // is no part of it and keeps no role.
  auto addWire = [&](const CXMLWire& wire, const std::string& net, bool boardWire) {
    int layer = xmlBoardLayer(wire.Layer);
    if (layer == pcb::EdgeCuts && !boardWire) layer = pcb::UserOther;
    if (pcb::isCopper(layer) || wire.Layer < 1) {
      model.Tracks.push_back(xmlTrack(wire));
      model.Tracks.back().Net = net;
      if (pcb::isCopper(layer)) model.Copper |= pcb::layerBit(layer);
      return;
    }
    pcb::Shape line;
    line.Type = pcb::Shape::Line;
    line.Layer = layer;
    line.Width = mm(wire.Width);
    line.Start = at(wire.X1, wire.Y1);
    line.End = at(wire.X2, wire.Y2);
    model.Shapes.push_back(std::move(line));
  };
  std::unordered_set<std::string> named;
  for (uint32_t i = 0; i < board.Signals.count(); ++i) {
    const CXMLSignal* signal = board.Signals.get(i);
    std::string net = signal->Name;
    if (net.empty() || named.count(net) != 0) {
      net += "#" + std::to_string(i + 1);
      while (named.count(net) != 0) net += "'";
    }
    named.insert(net);
    model.Nets.push_back(net);
    for (const CXMLWire* wire : signal->Wires) addWire(*wire, net, false);
    for (const CXMLVia* source : signal->Vias) {
      pcb::Via via;
      if (!xmlVia(*source, via)) continue;
      via.Net = net;
      model.Vias.push_back(std::move(via));
    }
  }
  for (const CXMLWire* wire : board.Wires) addWire(*wire, "", true);
  for (const CXMLElement* element : board.Elements) {
    pcb::Part part;
    part.Reference = element->Name;
    part.Value = element->Value;
    part.At = at(element->X, element->Y);
    part.Angle = element->Angle;
    part.Layer = element->Mirror != 0 ? pcb::BackCopper : pcb::FrontCopper;
    if (const CXMLPackage* package = element->Package) {
      part.Name = package->Name;
      for (const CXMLPad* pad : package->Pads) part.Pads.push_back(xmlPad(*pad));
      for (const CXMLSmd* smd : package->Smds) part.Pads.push_back(xmlLand(*smd, element->Mirror != 0));
      for (pcb::Pad& pad : part.Pads) intoPartFrame(pad, part);
      part.ThroughHole = package->Pads.count() != 0;
      part.Smd = !part.ThroughHole && package->Smds.count() != 0;
      pcb::ModelEntry entry;
      entry.Path = package->Name;
      part.Models.push_back(std::move(entry));
    }
    model.Parts.push_back(std::move(part));
  }
  return model;
}
