#include "board/KicadBoardImport.h"

#include <strings.h>

#include <algorithm>
#include <memory>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "board/BoardOutline.h"
#include "board/BoardReader.h"
#include "board/CXMLWorld.h"
#include "board/FileBytes.h"
#include "board/KicadBoardUnits.h"
#include "board/KicadExtrasBuilder.h"
#include "board/PartModelReading.h"
#include "kicad/KicadBoardReader.h"
#include "kicad/KicadGeometry.h"
#include "kicad/KicadModelEntries.h"
#include "kicad/OutlineChains.h"

using pcb::Point;

namespace {

// Millimetres (y downwards) to board units (y upwards), kept inside int.
int units(double mm) {
  const double v = std::round(mm * kKicadUnitsPerMm);
  return static_cast<int>(std::clamp(v, -2.0e9, 2.0e9));
}

void copyText(char (&target)[256], const std::string& text) {
  const size_t n = std::min(text.size(), sizeof target - 1);
  std::memcpy(target, text.data(), n);
  target[n] = 0;
}

using kicad::Placement;

class Importer {
 public:
  explicit Importer(const pcb::Board& source) : Source(source) {}

  CXMLWorld* build() {
    CXMLWorld* world = new CXMLWorld();
    Board = new CXMLBoard(world);
    world->Board = Board;
    copperLayers();
    for (const pcb::Part& footprint : Source.Parts) element(footprint, Placement{footprint.At, footprint.Angle});
    outlineWires();
    for (const pcb::Track& track : Source.Tracks)
      wire(signal(track.Net), viewerCopperLayer(track.Layer), track.Width, track.Start, track.End);
    for (const pcb::TrackArc& arc : Source.Arcs) {
      const std::vector<Point> points = kicad::arcPoints(arc.Start, arc.Mid, arc.End, 10);
      CXMLSignal* owner = signal(arc.Net);
      for (size_t i = 1; i < points.size(); ++i)
        wire(owner, viewerCopperLayer(arc.Layer), arc.Width, points[i - 1], points[i]);
    }
    for (const pcb::Via& via : Source.Vias) {
      CXMLSignal* owner = signal(via.Net);
      CXMLVia* v = new CXMLVia(owner);
      v->X = units(via.At.X);
      v->Y = units(-via.At.Y);
      v->Diameter = units(via.Size);
      v->Drill = units(via.Drill);
      v->Shape = 1;
      owner->Vias.append(v);
    }
    return world;
  }

 private:
  void copperLayers() {
    for (int layer = 0; layer < 32; ++layer) {
      if (!(Source.Copper & pcb::layerBit(layer))) continue;
      CXMLLayer* record = new CXMLLayer(Board);
      record->Number = viewerCopperLayer(layer);
      // Outer copper in a tin-like yellow, inner layers in their own colours.
      static const int inner[] = {3, 5, 9, 11, 13, 2, 10};
      record->Color = pcb::isCopper(layer) && (layer == pcb::FrontCopper || layer == pcb::BackCopper)
                          ? 6
                          : inner[(layer - 1) % 7];
      Board->Layers.append(record);
    }
  }

  CXMLSignal* signal(const std::string& net) {
    auto found = Signals.find(net);
    if (found != Signals.end()) return found->second;
    CXMLSignal* created = new CXMLSignal(Board);
    Board->Signals.append(created);
    Signals[net] = created;
    return created;
  }

  void wire(CXMLObject* owner, int layer, double width, Point a, Point b) {
    CXMLWire* w = new CXMLWire(owner);
    w->Layer = layer;
    w->Width = units(width);
    w->X1 = units(a.X);
    w->Y1 = units(-a.Y);
    w->X2 = units(b.X);
    w->Y2 = units(-b.Y);
    if (owner == Board)
      Board->Wires.append(w);
    else
      static_cast<CXMLSignal*>(owner)->Wires.append(w);
  }

  // The model's outline loops, the largest (the board) first, then its
  // cut-outs, each as a run of wires end to end.
  void outlineWires() {
    const double width = boardOutlineWidth(Source);
    for (const kicad::OutlineLoop& loop : boardOutlineLoops(Source)) {
      const std::vector<Point>& p = loop.Points;
      for (size_t i = 1; i < p.size(); ++i) wire(Board, kOutlineLayer, width, p[i - 1], p[i]);
      if (loop.Closed) wire(Board, kOutlineLayer, width, p.back(), p.front());
    }
  }

  void element(const pcb::Part& footprint, const Placement& frame) {
    CXMLElement* e = new CXMLElement(Board);
    Board->Elements.append(e);
    copyText(e->Name, footprint.Reference);
    copyText(e->Value, footprint.Value);
    e->X = units(footprint.At.X);
    e->Y = units(-footprint.At.Y);
    e->Angle = footprint.Angle;
    e->Mirror = footprint.Layer == pcb::BackCopper ? 1 : 0;
    CXMLPackage* package = new CXMLPackage(e);
    e->Package = package;
    copyText(package->Name, footprint.Name);
    for (const pcb::Pad& pad : footprint.Pads) {
      const Point at = frame.map(pad.At);
      if (pad.Type == pcb::Pad::ThroughHole) {
        CXMLPad* p = new CXMLPad(package);
        p->X = units(at.X);
        p->Y = units(-at.Y);
        p->Angle = pad.Angle;
        p->Drill = units(std::min(pad.Drill.X, pad.Drill.Y));
        const double longSide = std::max(pad.Size.X, pad.Size.Y), shortSide = std::min(pad.Size.X, pad.Size.Y);
        if (pad.Shape == pcb::Pad::Circle) {
          p->Shape = 1;
        } else if (pad.Shape == pcb::Pad::Oval && shortSide > 0 && longSide > shortSide) {
          p->Shape = 3;
          p->Elongation = static_cast<int>(std::lround(std::min(1000.0, (longSide / shortSide - 1) * 100)));
        } else {
          p->Shape = 0;
        }
        package->Pads.append(p);
      } else if (pad.Type == pcb::Pad::Smd || pad.Type == pcb::Pad::Connect) {
        CXMLSmd* s = new CXMLSmd(package);
        s->X = units(at.X);
        s->Y = units(-at.Y);
        s->Angle = pad.Angle;
        s->DX = units(pad.Size.X);
        s->DY = units(pad.Size.Y);
        package->Smds.append(s);
      }
    }
  }

  const pcb::Board& Source;
  CXMLBoard* Board = nullptr;
  std::map<std::string, CXMLSignal*> Signals;
};

}  // namespace

CXMLWorld* buildKicadWorld(const pcb::Board& board) { return Importer(board).build(); }

void attachPartModels(const pcb::Board& board, const kicad::ModelSearch& search, BoardExtras& extras) {
  attachPartModels(readPartModels(board, search), extras);
}

CXMLWorld* importKicadBoard(const std::string& bytes, std::string& why, const kicad::ModelSearch* search,
                            const kicad::ReadWatch& watch) {
  kicad::ReadResult result = kicad::readBoard(bytes);
  if (!result.Ok) {
    why = result.Message;
    return nullptr;
  }
  CXMLWorld* world = buildKicadWorld(result.Data);
  world->Board->Extras.reset(new BoardExtras(buildKicadExtras(result.Data)));
  if (search) attachPartModels(readPartModels(result.Data, *search, watch), *world->Board->Extras);
  world->Board->Model = std::make_shared<const pcb::Board>(std::move(result.Data));
  return world;
}

bool isKicadBoardFileName(const char* fileName) {
  if (!fileName) return false;
  const char* dot = std::strrchr(fileName, '.');
  return dot && strcasecmp(dot, ".kicad_pcb") == 0;
}

bool loadKicadBoard(const char* fileName, BoardReader& reader, std::string& why, const kicad::ModelFolders& folders,
                    const ModelReading& reading) {
  std::string bytes;
  if (!readFileBytes(fileName, bytes, why)) return false;
  // An editor may have put a UTF-8 byte order mark before the first list.
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  const kicad::ModelSearch search = kicad::modelSearchFor(fileName, folders);
  CXMLWorld* world = importKicadBoard(bytes, why, reading.Later ? nullptr : &search, reading.Watch);
  if (!world) return false;
  delete reader.Root;
  reader.Root = world;
  reader.Current = nullptr;
  return true;
}
