// The start-up board, read with the viewer's board reader: everything in the
// file arrives in the tree, the board shows what a demonstration needs (outline,
// layer colours, both copper layers, every via and pad shape, SMD parts on both
// sides), every package finds its model, and the copper is wired sensibly.

#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "asset_fixture.h"
#include "board/BoardReader.h"
#include "board/CXMLBoard.h"
#include "board/CXMLElement.h"
#include "board/CXMLLayer.h"
#include "board/CXMLPackage.h"
#include "board/CXMLPad.h"
#include "board/CXMLSignal.h"
#include "board/CXMLSmd.h"
#include "board/CXMLVia.h"
#include "board/CXMLWire.h"
#include "board/CXMLWorld.h"
#include "models/ModelLibrary.h"
#include "models/XGLModel.h"
#include "xml/XMLStream.h"

using namespace asset_test;

namespace {

// File units per millimetre.
const double kMm = 10000;
// The one package that deliberately has no model, so that "unknown" shows.
const char* const kModelless = "B3F-31XX";

struct P2 {
  double x, y;
};

double segmentDistance(P2 p, P2 a, P2 b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double cross2(P2 o, P2 a, P2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool segmentsCross(P2 a, P2 b, P2 c, P2 d) {
  const double d1 = cross2(c, d, a), d2 = cross2(c, d, b), d3 = cross2(a, b, c), d4 = cross2(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

double segmentsDistance(P2 a, P2 b, P2 c, P2 d) {
  if (segmentsCross(a, b, c, d)) return 0;
  return std::min(std::min(segmentDistance(a, c, d), segmentDistance(b, c, d)),
                  std::min(segmentDistance(c, a, b), segmentDistance(d, a, b)));
}

P2 end1(const CXMLWire& w) { return {double(w.X1), double(w.Y1)}; }
P2 end2(const CXMLWire& w) { return {double(w.X2), double(w.Y2)}; }

// The copper of a pad (both outer layers) or a land, as a capsule: the points
// within radius of the segment a-b. A land's corners lie outside it, which
// only makes the clearance check a little lenient.
struct PinCopper {
  P2 a, b;
  double radius;
  int layer;  // 0 both outer layers, else 1 or 16
  bool onLayer(int l) const { return layer == 0 || layer == l; }
  double distance(P2 p) const { return segmentDistance(p, a, b) - radius; }
  double distance(P2 p, P2 q) const { return segmentsDistance(p, q, a, b) - radius; }
};

PinCopper padCopper(const CXMLPad& p) {
  const double d = p.Drill * 1.1, stretch = p.Elongation / 100 * d / 2;
  const double c = std::cos(p.Angle * M_PI / 180), s = std::sin(p.Angle * M_PI / 180);
  const P2 at{double(p.X), double(p.Y)};
  const double radius = p.Shape == 1 ? d / 2 : d / 2 / std::cos(M_PI / 8);
  if (p.Shape == 3) return {{at.x - c * stretch, at.y - s * stretch}, {at.x + c * stretch, at.y + s * stretch}, radius, 0};
  if (p.Shape == 4) return {at, {at.x + c * stretch, at.y + s * stretch}, radius, 0};
  return {at, at, radius, 0};
}

PinCopper landCopper(const CXMLSmd& l, int layer) {
  const bool wide = l.DX >= l.DY;
  const double half = (wide ? l.DX - l.DY : l.DY - l.DX) / 2.0;
  const double angle = (l.Angle + (wide ? 0 : 90)) * M_PI / 180;
  const P2 at{double(l.X), double(l.Y)};
  const P2 d{std::cos(angle) * half, std::sin(angle) * half};
  return {{at.x - d.x, at.y - d.y}, {at.x + d.x, at.y + d.y}, std::min(l.DX, l.DY) / 2.0, layer};
}

class BoardAssetTest : public AssetTest {
 protected:
  void SetUp() override {
    const std::string path = assetDir() + "/intro.xml";
    ASSERT_TRUE(readFile(path, text_));
    CXMLStreamFromFile* stream = new CXMLStreamFromFile();
    ASSERT_TRUE(stream->open(path.c_str(), nullptr));
    ASSERT_TRUE(reader_.parse(*stream));
    delete stream;
    ASSERT_NE(reader_.Root, nullptr);
    EXPECT_EQ(reader_.Root->Library, nullptr) << "reading a board attaches no models";
    reader_.Root->Library = new ModelLibrary(folders());
    board_ = reader_.Root->Board;
    ASSERT_NE(board_, nullptr);
    for (CXMLElement* e : board_->Elements) {
      ASSERT_NE(e->Package, nullptr) << e->Name;
      for (const CXMLPad* p : e->Package->Pads) pins_.push_back(padCopper(*p));
      for (const CXMLSmd* l : e->Package->Smds) pins_.push_back(landCopper(*l, e->Mirror ? 16 : 1));
    }
  }

  std::string text_;
  BoardReader reader_;
  CXMLBoard* board_ = nullptr;
  std::vector<PinCopper> pins_;
  const double tolerance_ = 0.001 * kMm;
};

TEST_F(BoardAssetTest, EveryItemOfTheFileIsInTheTree) {
  size_t signalWires = 0, vias = 0, pads = 0, smds = 0;
  for (const CXMLSignal* s : board_->Signals) {
    signalWires += s->Wires.count();
    vias += s->Vias.count();
  }
  for (const CXMLElement* e : board_->Elements) {
    pads += e->Package->Pads.count();
    smds += e->Package->Smds.count();
  }
  EXPECT_EQ(board_->Wires.count() + signalWires, countOf(text_, "<WIRES>"));
  EXPECT_EQ(board_->Signals.count(), countOf(text_, "<SIGNALS>"));
  EXPECT_EQ(board_->Layers.count(), countOf(text_, "<LAYERS>"));
  EXPECT_EQ(board_->Elements.count(), countOf(text_, "<ELEMENTS>"));
  EXPECT_EQ(vias, countOf(text_, "<VIAS>"));
  EXPECT_EQ(pads, countOf(text_, "<PAD>"));
  EXPECT_EQ(smds, countOf(text_, "<SMD>"));
  ASSERT_NE(board_->Name, nullptr);
  EXPECT_GT(std::strlen(board_->Name), 0u);
  for (const CXMLElement* e : board_->Elements) {
    EXPECT_GT(std::strlen(e->Name), 0u);
    EXPECT_GT(std::strlen(e->Value), 0u) << e->Name;
    EXPECT_GT(std::strlen(e->Package->Name), 0u) << e->Name;
  }
}

TEST_F(BoardAssetTest, OutlineIsAClosedCounterClockwiseChainOfAbout80By60Mm) {
  std::vector<const CXMLWire*> outline;
  for (const CXMLWire* w : board_->Wires)
    if (w->Layer == 20) outline.push_back(w);
  ASSERT_GE(outline.size(), 4u);
  double area = 0, minX = 1e12, maxX = -1e12, minY = 1e12, maxY = -1e12;
  for (size_t i = 0; i < outline.size(); ++i) {
    const CXMLWire& w = *outline[i];
    const CXMLWire& next = *outline[(i + 1) % outline.size()];
    EXPECT_EQ(w.X2, next.X1);
    EXPECT_EQ(w.Y2, next.Y1);
    area += (double(w.X1) * w.Y2 - double(w.X2) * w.Y1) / 2;
    minX = std::min(minX, double(w.X1));
    maxX = std::max(maxX, double(w.X1));
    minY = std::min(minY, double(w.Y1));
    maxY = std::max(maxY, double(w.Y1));
  }
  EXPECT_GT(area, 0) << "the outline must run counter-clockwise";
  EXPECT_NEAR((maxX - minX) / kMm, 80, 10);
  EXPECT_NEAR((maxY - minY) / kMm, 60, 10);
  // Every element sits on the board.
  for (const CXMLElement* e : board_->Elements) {
    EXPECT_GT(e->X, minX) << e->Name;
    EXPECT_LT(e->X, maxX) << e->Name;
    EXPECT_GT(e->Y, minY) << e->Name;
    EXPECT_LT(e->Y, maxY) << e->Name;
  }
}

TEST_F(BoardAssetTest, ShowsEveryKindOfCopperAndPlacement) {
  std::set<int> layerColours, wireLayers, viaShapes, padShapes;
  for (const CXMLLayer* l : board_->Layers) {
    EXPECT_GE(l->Color, 0);
    EXPECT_LE(l->Color, 15);
    layerColours.insert(l->Number);
  }
  for (const CXMLSignal* s : board_->Signals) {
    for (const CXMLWire* w : s->Wires) wireLayers.insert(w->Layer);
    for (const CXMLVia* v : s->Vias) viaShapes.insert(v->Shape);
  }
  bool rotated = false, mirroredLands = false, lands = false, slashPackage = false;
  for (const CXMLElement* e : board_->Elements) {
    for (const CXMLPad* p : e->Package->Pads) padShapes.insert(p->Shape);
    rotated = rotated || std::fmod(e->Angle, 180) != 0;
    lands = lands || e->Package->Smds.count() > 0;
    mirroredLands = mirroredLands || (e->Mirror && e->Package->Smds.count() > 0);
    slashPackage = slashPackage || std::strchr(e->Package->Name, '/') != nullptr;
  }
  EXPECT_TRUE(layerColours.count(1) && layerColours.count(16));
  EXPECT_TRUE(std::any_of(layerColours.begin(), layerColours.end(), [](int n) { return n > 1 && n < 16; }));
  EXPECT_EQ(wireLayers, (std::set<int>{1, 16}));
  EXPECT_EQ(viaShapes, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(padShapes, (std::set<int>{1, 2, 3, 4}));
  EXPECT_TRUE(rotated);
  EXPECT_TRUE(lands);
  EXPECT_TRUE(mirroredLands);
  EXPECT_TRUE(slashPackage);
  EXPECT_GE(board_->Elements.count(), 25u);
  EXPECT_LE(board_->Elements.count(), 40u);
  EXPECT_GE(board_->Signals.count(), 24u);
}

TEST_F(BoardAssetTest, EveryPackageHasItsModelButTheDeliberateOne) {
  ModelLibrary* library = reader_.Root->Library;
  ASSERT_NE(library->Font, nullptr);
  // The library reads each model on first use: twice, so that missing ones
  // give "unknown".
  for (int pass = 0; pass < 2; ++pass)
    for (const CXMLElement* e : board_->Elements) EXPECT_NE(library->modelFor(e->Package->Name), nullptr);
  ASSERT_EQ(library->Failed.count(), 1u);
  EXPECT_STREQ(library->Failed.get(0), kModelless);
  EXPECT_NE(library->find("unknown"), nullptr);
  std::set<std::string> packages;
  for (const CXMLElement* e : board_->Elements) {
    if (std::strcmp(e->Package->Name, kModelless) == 0) continue;
    char lookup[256];
    modelLookupName(e->Package->Name, lookup);
    EXPECT_NE(library->find(lookup), nullptr) << e->Package->Name;
    packages.insert(lookup);
  }
  // Every package model of the folder is used by the board.
  for (const std::string& name : modelNames())
    if (name != "font" && name != "unknown") {
      EXPECT_TRUE(packages.count(name)) << name << " is unused";
    }
}

TEST_F(BoardAssetTest, WiresEndOnPadsViasOrWiresOfTheirSignal) {
  for (const CXMLSignal* s : board_->Signals) {
    int pinsTouched = 0;
    std::set<size_t> touched;
    for (const CXMLWire* w : s->Wires) {
      for (P2 end : {end1(*w), end2(*w)}) {
        bool joined = false;
        for (size_t i = 0; i < pins_.size(); ++i) {
          const PinCopper& pin = pins_[i];
          if (!pin.onLayer(w->Layer)) continue;
          if (pin.distance(end) <= tolerance_) {
            joined = true;
            if (touched.insert(i).second) ++pinsTouched;
          }
        }
        for (const CXMLVia* v : s->Vias)
          joined = joined || std::hypot(end.x - v->X, end.y - v->Y) <= v->Drill * 0.55;
        for (const CXMLWire* other : s->Wires) {
          if (other == w || other->Layer != w->Layer) continue;
          joined = joined || segmentDistance(end, end1(*other), end2(*other)) <= other->Width / 2.0;
        }
        EXPECT_TRUE(joined) << "a wire end at " << end.x / kMm << ", " << end.y / kMm << " mm touches nothing";
      }
    }
    EXPECT_GE(pinsTouched, 2) << "a signal must connect at least two pins";
  }
}

TEST_F(BoardAssetTest, WiresKeepClearOfPinsOfOtherSignals) {
  // A pin belongs to the signal whose wires end on it; at most one does.
  std::vector<const CXMLSignal*> owner(pins_.size(), nullptr);
  for (const CXMLSignal* s : board_->Signals) {
    for (const CXMLWire* w : s->Wires) {
      for (size_t i = 0; i < pins_.size(); ++i) {
        if (!pins_[i].onLayer(w->Layer)) continue;
        if (pins_[i].distance(end1(*w)) > tolerance_ && pins_[i].distance(end2(*w)) > tolerance_) continue;
        EXPECT_TRUE(owner[i] == nullptr || owner[i] == s) << "two signals end on one pin";
        owner[i] = s;
      }
    }
  }
  const double gap = 0.1 * kMm;
  for (const CXMLSignal* s : board_->Signals) {
    for (const CXMLWire* w : s->Wires) {
      for (size_t i = 0; i < pins_.size(); ++i) {
        if (owner[i] == s || !pins_[i].onLayer(w->Layer)) continue;
        EXPECT_GT(pins_[i].distance(end1(*w), end2(*w)), w->Width / 2.0 + gap)
            << "a wire passes over a pin of another signal near " << pins_[i].a.x / kMm << ", "
            << pins_[i].a.y / kMm << " mm";
      }
    }
    for (const CXMLVia* v : s->Vias) {
      for (size_t i = 0; i < pins_.size(); ++i) {
        if (owner[i] == s) continue;
        EXPECT_GT(pins_[i].distance({double(v->X), double(v->Y)}), v->Drill * 0.55 + gap)
            << "a via sits on a pin of another signal";
      }
    }
  }
}

TEST_F(BoardAssetTest, CopperOfDifferentSignalsKeepsApart) {
  struct Track {
    const CXMLSignal* signal;
    const CXMLWire* wire;
  };
  std::vector<Track> tracks;
  for (const CXMLSignal* s : board_->Signals)
    for (const CXMLWire* w : s->Wires) tracks.push_back({s, w});
  const double gap = 0.15 * kMm;
  for (size_t i = 0; i < tracks.size(); ++i) {
    const CXMLWire& a = *tracks[i].wire;
    for (size_t j = i + 1; j < tracks.size(); ++j) {
      const CXMLWire& b = *tracks[j].wire;
      if (tracks[i].signal == tracks[j].signal || a.Layer != b.Layer) continue;
      EXPECT_GT(segmentsDistance(end1(a), end2(a), end1(b), end2(b)), (a.Width + b.Width) / 2.0 + gap)
          << "wires of two signals touch near " << a.X1 / kMm << ", " << a.Y1 / kMm << " mm";
    }
    for (const CXMLSignal* s : board_->Signals) {
      if (s == tracks[i].signal) continue;
      for (const CXMLVia* v : s->Vias)
        EXPECT_GT(segmentDistance({double(v->X), double(v->Y)}, end1(a), end2(a)), a.Width / 2.0 + v->Drill * 0.55 + gap)
            << "a via touches a wire of another signal";
    }
  }
}

}  // namespace
