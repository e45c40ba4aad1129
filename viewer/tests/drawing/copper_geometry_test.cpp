// Copper through feedback mode: wire strips and caps, via and pad discs of
// every shape, SMD lands, layer colours and heights.

#include "board/CXMLElement.h"
#include "board/CXMLPackage.h"
#include "board/CXMLPad.h"
#include "board/CXMLSignal.h"
#include "board/CXMLSmd.h"
#include "board/CXMLVia.h"
#include "board/CXMLWire.h"
#include "drawing/CopperGeometry.h"
#include "drawing/CopperShapes.h"
#include "drawing/LayerPalette.h"
#include "drawing/DrawContext.h"
#include "scene/GlSink.h"
#include "scene/RenderCache.h"
#include "scene_fixture.h"

using namespace scene_test;
using testing_support::captureFeedback;
using testing_support::countKind;

namespace {

// Used for the expected angles and the octagon geometry.
constexpr double kPi = 3.14159265358979323846;

class CopperGeometry : public BoardTest {};

// Box around scene x and y. The ±1e9 start values leave min above max when nothing is added.
struct Extent {
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  void add(const Point& p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
};

// Takes every vertex of every primitive, whatever its kind, through proj.scene.
Extent extentOf(const Projection& proj, const std::vector<FeedbackPrimitive>& prims) {
  Extent e;
  for (const auto& prim : prims)
    for (const auto& v : prim.vertices) e.add(proj.scene(v));
  return e;
}

// Number of polygons lying at height z (within tol).
int polygonsAt(const Projection& proj, const std::vector<FeedbackPrimitive>& prims, double z, double tol) {
  int n = 0;
  for (const auto& prim : prims) {
    // Anything that is not a polygon starts as false and never counts. A polygon counts only if
    // every vertex lies within tol of z.
    bool all = prim.kind == PrimitiveKind::Polygon;
    for (const auto& v : prim.vertices) all = all && std::fabs(proj.scene(v).z - z) < tol;
    // The bool adds 0 or 1.
    n += all;
  }
  return n;
}

// Every vertex must match within 2e-3, about half a step of an 8-bit colour channel.
void expectColour(const std::vector<FeedbackPrimitive>& prims, double r, double g, double b) {
  for (const auto& prim : prims)
    for (const auto& v : prim.vertices) {
      EXPECT_NEAR(v.r, r, 2e-3);
      EXPECT_NEAR(v.g, g, 2e-3);
      EXPECT_NEAR(v.b, b, 2e-3);
    }
}

TEST(LayerHeights, TopJustAboveAndBottomJustBelowTheBody) {
  // The top copper layer sits 0.0000467 above z = 0, the body's top face.
  EXPECT_NEAR(layerZ(1), 0.0000467, 1e-7);
  // Compared with EXPECT_EQ, so layer 8 must match this product bit for bit.
  EXPECT_EQ(layerZ(8), -7 * 0.0006666666595265269);
  EXPECT_NEAR(layerZ(16), -0.0100533, 1e-7);
  // The step is negative because z falls as the layer number rises; (-0.0100533 - 0.0000467) / 15
  // ≈ -0.000673. Every pair of neighbours from 1 to 16 must keep it to within 1e-12.
  const double step = layerZ(2) - layerZ(1);
  for (int l = 2; l <= 16; ++l) EXPECT_NEAR(layerZ(l) - layerZ(l - 1), step, 1e-12);
}

TEST(LayerPalette, ColourIndexOutsideThePaletteTakesTheLightGrey) {
  // Indices below 0, at or above 16, and both int extremes must all map to the fallback row. They
  // are compared as pointers, so it must be that very row.
  for (int index : {-1, 16, 99, -2147483647 - 1, 2147483647}) {
    const unsigned char* c = paletteEntry(index);
    EXPECT_EQ(c, layerPalette[kFallbackPaletteIndex]) << index;
  }
  // Spot checks that in-range indices read their own rows.
  EXPECT_EQ(paletteEntry(12)[0], 255);
  EXPECT_EQ(paletteEntry(3)[1], 157);
}

TEST(WireDirection, FollowsTheQuadrantRules) {
  // One case: the wire's end points and its expected direction in radians.
  struct Case {
    int x1, y1, x2, y2;
    double a;
  } cases[] = {
      {0, 0, 10, 0, 0},               {0, 0, 0, 10, kPi / 2},          {0, 10, 0, 0, 3 * kPi / 2},
      {5, 5, 5, 5, kPi / 2},          {10, 0, 0, 0, kPi},              {0, 0, 866025, 500000, kPi / 6},
      {0, 0, 10, -10, 7 * kPi / 4},   {10, 0, 0, 10, 3 * kPi / 4},     {10, 10, 0, 0, 5 * kPi / 4},
  };
  // Directions fall in [0, 2π). A wire running down, (0, 10) to (0, 0), gives 3π/2 rather than
  // -π/2, and a zero-length wire gives π/2.
  for (const Case& c : cases)
    EXPECT_NEAR(wireDirection(c.x1, c.y1, c.x2, c.y2), c.a, 1e-6) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

TEST_F(CopperGeometry, WireGivesAStripAndTwoHalfOctagonCapsOnBothSides) {
  // A width of 100000 gives 0.1 scene units, a half-width of 0.05. Layer 1's record picks palette
  // entry 4.
  loadBoard(layerXml(1, 4) + "<SIGNALS>" + wireXml(0, 0, 1000000, 0, 1, 100000) + "</SIGNALS>");
  Projection proj(0.5, 50);
  CXMLWire* wire = board().Signals.get(0)->Wires.get(0);
  const auto prims = captureFeedback([&] { drawWire(*wire); });
  // Strip: 2 triangles, caps: 5 triangles each; all twice.
  ASSERT_EQ(countKind(prims, PrimitiveKind::Polygon), 24);
  ASSERT_EQ(prims.size(), 24u);
  // The lower copy lies 0.0001 below the layer height, giving the copper its thickness.
  const double top = layerZ(1), bottom = layerZ(1) - 0.0001;
  EXPECT_EQ(polygonsAt(proj, prims, top, 2e-7), 12);
  EXPECT_EQ(polygonsAt(proj, prims, bottom, 2e-7), 12);
  expectColour(prims, 153 / 255.0, 0, 0);

  // 0.05 / cos(π/8) ≈ 0.0541, so the octagon's flat sides touch the half-width 0.05.
  const double capRadius = 0.05 / std::cos(kPi / 8);
  int capCorners = 0;
  for (const auto& prim : prims) {
    const std::vector<Point> p = points(proj, prim);
    // Whether a primitive is upper is judged from its first vertex alone.
    const bool upper = std::fabs(p[0].z - top) < 2e-7;
    EXPECT_EQ(polygonArea(p) > 0, upper) << "upper faces counter-clockwise, lower faces turned over";
    for (const Point& q : p) {
      EXPECT_LE(std::fabs(q.y), 0.05 + 1e-6);
      // Only vertices beyond the strip's ends belong to the caps, and each one's distance is taken
      // from the nearer end, x = 0 or x = 1.
      if (q.x < -1e-6 || q.x > 1 + 1e-6) {
        const double ex = q.x < 0 ? 0 : 1;
        EXPECT_NEAR(std::hypot(q.x - ex, q.y), capRadius, 1e-6);
        ++capCorners;
      }
    }
  }
  EXPECT_GT(capCorners, 0);
  const Extent e = extentOf(proj, prims);
  EXPECT_NEAR(e.minX, -0.05, 1e-6);  // outermost flat side 0.05 beyond each end
  EXPECT_NEAR(e.maxX, 1.05, 1e-6);
  EXPECT_NEAR(e.minY, -0.05, 1e-6);
  EXPECT_NEAR(e.maxY, 0.05, 1e-6);
}

// Whether a vertex of prims lies at (x, y).
bool hasVertexAt(const Projection& proj, const std::vector<FeedbackPrimitive>& prims, double x, double y) {
  for (const auto& prim : prims)
    for (const auto& v : prim.vertices) {
      const Point p = proj.scene(v);
      if (std::fabs(p.x - x) < 1e-6 && std::fabs(p.y - y) < 1e-6) return true;
    }
  return false;
}

TEST_F(CopperGeometry, StripEndsRunAcrossTheWireDirection) {
  // 30 degrees, and the same wire drawn from its other end.
  const int x2 = 866025, y2 = 500000;
  loadBoard("<SIGNALS>" + wireXml(0, 0, x2, y2, 1, 100000) + wireXml(x2, y2, 0, 0, 2, 100000) + "</SIGNALS>");
  Projection proj(0.5, 50);
  for (uint32_t i = 0; i < 2; ++i) {
    const auto prims = captureFeedback([&] { drawWire(*board().Signals.get(0)->Wires.get(i)); });
    // Half-width 0.05 along the normal (-sin 30°, cos 30°), giving about (-0.025, 0.0433).
    const double ox = -0.05 * std::sin(kPi / 6), oy = 0.05 * std::cos(kPi / 6);
    const double ex = x2 / 1e6, ey = y2 / 1e6;
    EXPECT_TRUE(hasVertexAt(proj, prims, ox, oy)) << i;
    EXPECT_TRUE(hasVertexAt(proj, prims, -ox, -oy)) << i;
    EXPECT_TRUE(hasVertexAt(proj, prims, ex + ox, ey + oy)) << i;
    EXPECT_TRUE(hasVertexAt(proj, prims, ex - ox, ey - oy)) << i;
  }
}

TEST_F(CopperGeometry, ZeroLengthWireCapsCloseToAnOctagon) {
  // On a zero-length wire both caps sit on the same point and together close into an octagon whose
  // flat sides lie at ±0.05.
  loadBoard("<SIGNALS>" + wireXml(0, 0, 0, 0, 1, 100000) + "</SIGNALS>");
  Projection proj(0.5, 50);
  const auto prims = captureFeedback([&] { drawWire(*board().Signals.get(0)->Wires.get(0)); });
  const Extent e = extentOf(proj, prims);
  EXPECT_NEAR(e.minX, -0.05, 1e-6);
  EXPECT_NEAR(e.maxX, 0.05, 1e-6);
  EXPECT_NEAR(e.minY, -0.05, 1e-6);
  EXPECT_NEAR(e.maxY, 0.05, 1e-6);
}

TEST_F(CopperGeometry, NonCopperWireDrawsNothingAndUnknownLayerTakesLayerOnesColour) {
  // Three board-level wires: layer 20 (not copper), layer 3 (no layer record) and layer 1 (record
  // with palette 12).
  loadBoard(layerXml(1, 12) + wireXml(0, 0, 1000000, 0, 20, 100000) + wireXml(0, 0, 1000000, 0, 3, 100000) +
            wireXml(0, 0, 1000000, 0, 1, 100000));
  Projection proj(0.5, 50);
  EXPECT_TRUE(captureFeedback([&] { drawWire(*board().Wires.get(0)); }).empty());
  const auto noRecord = captureFeedback([&] {
    // The GL colour is set first, so the red below shows the wire sets its own colour instead of
    // inheriting this one. With no record for layer 3, it takes layer 1's.
    glColor4d(0.25, 0.5, 0.75, 1);
    drawWire(*board().Wires.get(1));
  });
  ASSERT_FALSE(noRecord.empty());
  expectColour(noRecord, 1, 0, 0);
  // A board-level wire on layer 1 is copper like a signal wire.
  const auto copper = captureFeedback([&] { drawWire(*board().Wires.get(2)); });
  // 24 polygons, the same count as the signal wire above.
  EXPECT_EQ(copper.size(), 24u);
  expectColour(copper, 1, 0, 0);
}

TEST_F(CopperGeometry, WireWithoutAnyLayerRecordIsGrey) {
  // Only layer 2 has a record, so layer 3 has no layer 1 to borrow from and falls back to grey
  // 199, 195, 199.
  loadBoard(layerXml(2, 12) + wireXml(0, 0, 1000000, 0, 3, 100000));
  Projection proj(0.5, 50);
  const auto prims = captureFeedback([&] {
    glColor4d(0.25, 0.5, 0.75, 1);
    drawWire(*board().Wires.get(0));
  });
  ASSERT_FALSE(prims.empty());
  expectColour(prims, 199 / 255.0, 195 / 255.0, 199 / 255.0);
}

TEST_F(CopperGeometry, LayerColourOutsideThePaletteAndLastRecordWins) {
  // Layer 1's index 99 lies outside the palette and gives grey. Layer 2 has two records; the later
  // one, 9, wins and gives blue.
  loadBoard(layerXml(1, 99) + layerXml(2, 12) + layerXml(2, 9) + "<SIGNALS>" + wireXml(0, 0, 1000000, 0, 1, 1000) +
            wireXml(0, 0, 1000000, 0, 2, 1000) + "</SIGNALS>");
  Projection proj(0.5, 50);
  expectColour(captureFeedback([&] { drawWire(*board().Signals.get(0)->Wires.get(0)); }), 199 / 255.0, 195 / 255.0,
               199 / 255.0);
  expectColour(captureFeedback([&] { drawWire(*board().Signals.get(0)->Wires.get(1)); }), 0, 0, 1);
}

TEST_F(CopperGeometry, WireListIsRecompiledOnceWhenTheModeChanges) {
  loadBoard(layerXml(1, 12) + "<SIGNALS>" + wireXml(0, 0, 1000000, 0, 1, 100000) + "</SIGNALS>");
  Projection proj(0.5, 50);
  CXMLWire* wire = board().Signals.get(0)->Wires.get(0);
  RenderCache cache;
  GlSink sink;
  // With a cache, each wire's geometry is compiled into a GL list and kept under the wire and its
  // part.
  const DrawContext context(sink, renderSettings, &cache);
  drawWire(context, *wire);
  // Keyed by the wire and RenderPart::Geometry. The id must be non-zero and name a real GL list.
  const CachedList* list = cache.find(wire, RenderPart::Geometry);
  ASSERT_NE(list, nullptr);
  const unsigned int first = list->id;
  ASSERT_NE(first, 0u);
  EXPECT_TRUE(glIsList(first));
  // A second draw in the same mode must reuse the list unchanged.
  drawWire(context, *wire);
  EXPECT_EQ(list->id, first);

  // After the mode changes, the next draw must rebuild the entry for mode 1.
  renderSettings.applyRenderMode(1);
  drawWire(context, *wire);
  EXPECT_NE(list->id, 0u);
  EXPECT_EQ(list->mode, 1);
  const auto lines = captureFeedback([&] { drawWire(context, *wire); });
  EXPECT_EQ(countKind(lines, PrimitiveKind::Line), static_cast<int>(lines.size()));
  EXPECT_EQ(lines.size(), 2u * 6 + 20 * 3);  // strip: 2 quads of 6 edges; caps: 20 triangles of 3
  expectColour(lines, 0, 0, 0);
  // Guarded because the rebuilt list may be given the same id back.
  if (list->id != first) {
    EXPECT_FALSE(glIsList(first)) << "the old list is released";
  }
  const unsigned int second = list->id;
  drawWire(context, *wire);
  EXPECT_EQ(list->id, second);
  // One wire keeps one cache entry across both modes.
  EXPECT_EQ(cache.listCount(), 1u);
}

// One via case: its SHAPE value, the expected triangles per disc, and the rim radius.
struct ViaCase {
  int shape;
  int trianglesPerDisc;
  double cornerRadius;  // every rim point lies at this distance (0: no disc)
};

TEST_F(CopperGeometry, ViaDiscsOnBothOuterLayers) {
  // Shapes 1, 0 and 2 give 32, 4 and 8 triangles per disc, while 3 and -1 draw nothing. Every rim
  // sits at 0.0055 = 1.1 x 0.01 drill / 2, so the DIAMETER of 90000 does not set the size.
  const ViaCase cases[] = {{1, 32, 0.0055}, {0, 4, 0.0055}, {2, 8, 0.0055}, {3, 0, 0}, {-1, 0, 0}};
  for (const ViaCase& c : cases) {
    SCOPED_TRACE(c.shape);
    loadBoard("<SIGNALS><VIAS><X>0</X><Y>0</Y><DIAMETER>90000</DIAMETER><DRILL>10000</DRILL><SHAPE>" +
              std::to_string(c.shape) + "</SHAPE></VIAS></SIGNALS>");
    Projection proj(50, 40);
    CXMLVia* via = board().Signals.get(0)->Vias.get(0);
    const auto prims = captureFeedback([&] { drawVia(*via); });
    // Four copies of each disc: two per outer layer, one 1e-6 above the layer height and one 1e-6
    // below it.
    ASSERT_EQ(prims.size(), 4u * c.trianglesPerDisc);
    for (int layer : {1, 16}) {
      EXPECT_EQ(polygonsAt(proj, prims, layerZ(layer) + 1e-6, 3e-7), c.trianglesPerDisc) << layer;
      EXPECT_EQ(polygonsAt(proj, prims, layerZ(layer) - 1e-6, 3e-7), c.trianglesPerDisc) << layer;
    }
    expectColour(prims, 0, 1, 0);
    for (const auto& prim : prims)
      for (const auto& v : prim.vertices) {
        const Point p = proj.scene(v);
        const double r = std::hypot(p.x, p.y);
        // Each vertex is either a centre at r = 0 or a rim corner.
        EXPECT_TRUE(r < 1e-6 || std::fabs(r - c.cornerRadius) < 1e-6) << r;
      }
  }
}

// One pad case: shape, elongation, expected triangle count and its box.
struct PadCase {
  int shape;
  int elongation;
  int triangles;
  double minX, maxX, halfY;  // in units of d / 2
};

TEST_F(CopperGeometry, PadShapesWithElongation) {
  // Flats of the 8-sided shapes lie at cos(π/8) of the corner radius.
  const double c8 = std::cos(kPi / 8);
  // Shape 3 stretches by one radius both ways, with 100 as the cap. Shape 4 stretches toward +x
  // only, by elongation / 100 radii. Shape 0 is a square with its corners on the radius, half side
  // √0.5.
  const PadCase cases[] = {
      {1, 0, 32, -1, 1, 1},
      {2, 0, 8, -c8, c8, c8},
      {3, 100, 8, -1 - c8, 1 + c8, c8},
      {3, 150, 8, -1 - c8, 1 + c8, c8},  // 150 percent counts as 100
      {3, 50, 8, -c8, c8, c8},           // 50 percent counts as 0
      {4, 100, 8, -c8, 1 + c8, c8},
      {4, 200, 8, -c8, 2 + c8, c8},
      {0, 0, 4, -std::sqrt(0.5), std::sqrt(0.5), std::sqrt(0.5)},  // square, as for vias
      {9, 0, 0, 0, 0, 0},
  };
  for (const PadCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.shape) + " " + std::to_string(c.elongation));
    loadBoard("<ELEMENTS><PACKAGE><PAD><X>0</X><Y>0</Y><DRILL>100000</DRILL><SHAPE>" + std::to_string(c.shape) +
              "</SHAPE><ELONGATION>" + std::to_string(c.elongation) + "</ELONGATION></PAD></PACKAGE></ELEMENTS>");
    Projection proj(5, 40);
    CXMLPad* pad = board().Elements.get(0)->Package->Pads.get(0);
    const auto prims = captureFeedback([&] { drawPad(*pad); });
    ASSERT_EQ(prims.size(), 4u * c.triangles);
    // Shapes that draw nothing leave no box to measure.
    if (c.triangles == 0) continue;
    const double r = 0.055;  // d / 2 with d = 1.1 x drill
    const Extent e = extentOf(proj, prims);
    EXPECT_NEAR(e.minX, c.minX * r, 1e-6);
    EXPECT_NEAR(e.maxX, c.maxX * r, 1e-6);
    EXPECT_NEAR(e.minY, -c.halfY * r, 1e-6);
    EXPECT_NEAR(e.maxY, c.halfY * r, 1e-6);
    expectColour(prims, 0, 1, 0);
  }
}

TEST_F(CopperGeometry, PadIsPlacedAndTurnedByItsOwnPositionAndAngle) {
  // The element sits at x = 5 and is turned 45 degrees; the pad is at (1, -0.5) and turned 90. The
  // box stays centred on (1, -0.5) with the elongation along y, so only the pad's own place and
  // angle apply.
  loadBoard(
      "<ELEMENTS><X>5000000</X><ANGLE>45</ANGLE><PACKAGE><PAD><X>1000000</X><Y>-500000</Y><ANGLE>90</ANGLE>"
      "<DRILL>100000</DRILL><SHAPE>3</SHAPE><ELONGATION>100</ELONGATION></PAD></PACKAGE></ELEMENTS>");
  Projection proj(0.5, 40);
  const auto prims = captureFeedback([&] { drawPad(*board().Elements.get(0)->Package->Pads.get(0)); });
  const double r = 0.055, c8 = std::cos(kPi / 8);
  const Extent e = extentOf(proj, prims);
  EXPECT_NEAR(e.minX, 1 - c8 * r, 1e-5);
  EXPECT_NEAR(e.maxX, 1 + c8 * r, 1e-5);
  EXPECT_NEAR(e.minY, -0.5 - (1 + c8) * r, 1e-5);
  EXPECT_NEAR(e.maxY, -0.5 + (1 + c8) * r, 1e-5);
}

TEST_F(CopperGeometry, SmdHalfSizesAreIntegerHalves) {
  // DX 11 and DY 7 file units halve by integer division to 5 and 3, not 5.5 and 3.5.
  loadBoard(layerXml(1, 4) + layerXml(16, 1) +
            "<ELEMENTS><PACKAGE><SMD><X>0</X><Y>0</Y><DX>11</DX><DY>7</DY></SMD></PACKAGE></ELEMENTS>");
  Projection proj(1e5, 40);
  const auto prims = captureFeedback([&] { drawPackage(*board().Elements.get(0)->Package); });
  // Two triangles for the top face and two for its lower copy.
  ASSERT_EQ(prims.size(), 4u);
  const Extent e = extentOf(proj, prims);
  EXPECT_NEAR(e.minX, -5e-6, 1e-9);
  EXPECT_NEAR(e.maxX, 5e-6, 1e-9);
  EXPECT_NEAR(e.minY, -3e-6, 1e-9);
  EXPECT_NEAR(e.maxY, 3e-6, 1e-9);
  EXPECT_EQ(polygonsAt(proj, prims, layerZ(1), 3e-7), 2);
  EXPECT_EQ(polygonsAt(proj, prims, layerZ(1) - 0.0001, 3e-7), 2);
  expectColour(prims, 153 / 255.0, 0, 0);
}

TEST_F(CopperGeometry, MirroredElementPutsItsLandsOnTheBottomLayer) {
  const std::string land = "<SMD><X>2000000</X><Y>1000000</Y><ANGLE>90</ANGLE><DX>400000</DX><DY>200000</DY></SMD>";
  // The same land twice: in a mirrored element first, then in an unmirrored one.
  loadBoard(layerXml(1, 4) + layerXml(16, 1) + "<ELEMENTS><MIRROR>1</MIRROR><PACKAGE>" + land +
            "</PACKAGE></ELEMENTS><ELEMENTS><PACKAGE>" + land + "</PACKAGE></ELEMENTS>");
  Projection proj(0.25, 40);
  for (uint32_t i = 0; i < 2; ++i) {
    const bool mirrored = i == 0;
    SCOPED_TRACE(mirrored ? "mirrored" : "top");
    CXMLSmd* smd = board().Elements.get(i)->Package->Smds.get(0);
    for (int how = 0; how < 2; ++how) {  // through the package and on its own
      const auto prims = captureFeedback([&] {
        if (how == 0)
          drawPackage(*board().Elements.get(i)->Package);
        else
          drawSmd(*smd);
      });
      ASSERT_EQ(prims.size(), 4u);
      const double z = layerZ(mirrored ? 16 : 1);
      EXPECT_EQ(polygonsAt(proj, prims, z, 3e-7), 2);
      EXPECT_EQ(polygonsAt(proj, prims, z - 0.0001, 3e-7), 2);
      if (mirrored)
        expectColour(prims, 0, 0, 153 / 255.0);
      else
        expectColour(prims, 153 / 255.0, 0, 0);
      // Turned by 90 degrees: DX runs along y.
      const Extent e = extentOf(proj, prims);
      // Turned 90 degrees, DX 400000 spans y = 1 ± 0.2 and DY spans x = 2 ± 0.1. The mirrored land
      // has the same box; only its layer and colour change.
      EXPECT_NEAR(e.minX, 1.9, 1e-5);
      EXPECT_NEAR(e.maxX, 2.1, 1e-5);
      EXPECT_NEAR(e.minY, 0.8, 1e-5);
      EXPECT_NEAR(e.maxY, 1.2, 1e-5);
    }
  }
}

}  // namespace
