// Drawing primitives and text quads, as emitted vertices (feedback mode).
#include <cmath>

#include "core_fixture.h"

using core_test::drawnInPixels;
using core_test::polygonCorners;
using core_test::ScreenTest;
using testing_support::FeedbackPrimitive;
using testing_support::FeedbackVertex;
using testing_support::PrimitiveKind;

namespace {

// Checks the toolkit's drawing calls by capturing them in feedback mode through drawnInPixels,
// which flips y so vertices read as window pixels with the origin top left. polygonsOf and
// outlinesOf split a capture into fills and everything else, and expectVertex and expectColour
// compare coordinates and 0–255 colours within 1e-3. The tests cover box and circle frames with
// their style shades, plain lines, quads and rectangles, and text whose pen advances glyph by
// glyph. textQuads drops zero-width quads so only drawn glyphs are counted.
class Primitives : public ScreenTest {};

// Keeps capture order, so index 0 is the first fill drawn.
std::vector<FeedbackPrimitive> polygonsOf(const std::vector<FeedbackPrimitive>& prims) {
  std::vector<FeedbackPrimitive> out;
  for (const auto& p : prims)
    if (p.kind == PrimitiveKind::Polygon) out.push_back(p);
  return out;
}

// Anything that is not a polygon counts, so lines and points stay interleaved in draw order; the
// tests index into the result by that order.
std::vector<FeedbackPrimitive> outlinesOf(const std::vector<FeedbackPrimitive>& prims) {
  std::vector<FeedbackPrimitive> out;
  for (const auto& p : prims)
    if (p.kind != PrimitiveKind::Polygon) out.push_back(p);
  return out;
}

void expectVertex(const FeedbackVertex& v, double x, double y) {
  EXPECT_NEAR(v.x, x, 1e-3);
  EXPECT_NEAR(v.y, y, 1e-3);
}

// Feedback colours are floats in 0..1, so the expected 0–255 value is scaled by 1/255 before the
// compare.
void expectColour(const FeedbackVertex& v, int r, int g, int b, int a) {
  EXPECT_NEAR(v.r, r / 255.0, 1e-3);
  EXPECT_NEAR(v.g, g / 255.0, 1e-3);
  EXPECT_NEAR(v.b, b / 255.0, 1e-3);
  EXPECT_NEAR(v.a, a / 255.0, 1e-3);
}

TEST_F(Primitives, BoxFrameFillsThenOutlinesInTheStyleColour) {
  // Box (0,0)-(9,9) with alpha 255 in style 2.
  auto all = drawnInPixels([] { drawBoxFrame(0, 0, 9, 9, 255, 2); });
  const auto fill = polygonsOf(all);
  ASSERT_FALSE(fill.empty());
  // The fill spans x 1..10 and y 0..9, one pixel right of the requested box, while the outline
  // checked below sits one pixel down at y 1..10.
  EXPECT_EQ(polygonCorners(fill), (std::vector<std::pair<int, int>>{{1, 0}, {1, 9}, {10, 0}, {10, 9}}));
  // The fill colour is 100,114,115 for every style; only its alpha follows the fifth argument.
  expectColour(fill[0].vertices[0], 100, 114, 115, 255);
  const auto prims = outlinesOf(all);
  // Four edge lines come first, then four corner points.
  ASSERT_EQ(prims.size(), 4u + 4u);
  // Corners in drawing order, with the first repeated so that edge i runs from strip[i] to
  // strip[i+1].
  const double strip[5][2] = {{0, 1}, {9, 1}, {9, 10}, {0, 10}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(prims[i].kind, PrimitiveKind::Line);
    expectVertex(prims[i].vertices[0], strip[i][0], strip[i][1]);
    expectVertex(prims[i].vertices[1], strip[i + 1][0], strip[i + 1][1]);
    // Style 2 shades the outline 210,224,225.
    expectColour(prims[i].vertices[0], 210, 224, 225, 255);
  }
  // One point per corner, on the first four strip entries.
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(prims[4 + i].kind, PrimitiveKind::Point);
    expectVertex(prims[4 + i].vertices[0], strip[i][0], strip[i][1]);
  }
}

TEST_F(Primitives, FrameStylesWithoutOutline) {
  // 0 and 4 sit just outside the three outline styles, -1 and 99 far outside; each must still
  // fill.
  for (int style : {0, 4, -1, 99}) {
    auto prims = drawnInPixels([style] { drawBoxFrame(5, 5, 20, 20, 128, style); });
    EXPECT_TRUE(outlinesOf(prims).empty()) << "style " << style;
    ASSERT_FALSE(polygonsOf(prims).empty());
    // prims[0] is the fill because nothing else was emitted.
    expectColour(prims[0].vertices[0], 100, 114, 115, 128);
  }
}

TEST_F(Primitives, OutlineColoursAndAlphaOfEachStyle) {
  // Grey base of each outline style, indexed by style so entry 0 only pads; the outline colour is
  // (g, g+14, g+15), so style 3 gives 70,84,85.
  const int shade[4] = {0, 170, 210, 70};
  for (int style = 1; style <= 3; ++style) {
    auto all = drawnInPixels([style] { drawBoxFrame(5, 5, 20, 20, 77, style); });
    expectColour(polygonsOf(all).at(0).vertices[0], 100, 114, 115, 77);
    const auto prims = outlinesOf(all);
    ASSERT_EQ(prims.size(), 8u);
    const int g = shade[style];
    expectColour(prims[0].vertices[0], g, g + 14, g + 15, 77);
    // prims[7] is the last corner point, so the points carry the outline colour as well.
    expectColour(prims[7].vertices[0], g, g + 14, g + 15, 77);
  }
}

TEST_F(Primitives, CirclesHaveTwelveSegmentsRunningClockwise) {
  // A third argument of 20 gives radius 10, as the rim vertex at (110,100) shows.
  auto disc = drawnInPixels([] { fillCircle(100, 100, 20); });
  ASSERT_EQ(disc.size(), 12u);
  auto has = [](const FeedbackPrimitive& p, double x, double y) {
    for (const auto& v : p.vertices)
      if (std::fabs(v.x - x) < 1e-3 && std::fabs(v.y - y) < 1e-3) return true;
    return false;
  };
  // The second rim vertex is one twelfth of a turn on, about (108.660, 105.000).
  const double x2 = 100 + 10 * std::cos(M_PI / 6), y2 = 100 + 10 * std::sin(M_PI / 6);
  EXPECT_TRUE(has(disc[0], 110, 100));
  EXPECT_TRUE(has(disc[0], 100, 100));
  EXPECT_TRUE(has(disc[0], x2, y2));
  // Because drawnInPixels flips y, a positive angle moves down the screen, which is clockwise as
  // seen.
  EXPECT_GT(y2, 100.0) << "the second vertex lies below the first on the screen";
  EXPECT_TRUE(has(disc[11], 110, 100)) << "the last triangle closes the disc";

  // Diameter 10, alpha 200, style 3: twelve fill triangles come first, then twelve outline lines.
  auto ring = drawnInPixels([] { drawCircleFrame(50, 60, 10, 200, 3); });
  ASSERT_EQ(ring.size(), 24u);
  EXPECT_EQ(testing_support::countKind(ring, PrimitiveKind::Polygon), 12);
  ASSERT_EQ(ring[12].kind, PrimitiveKind::Line);
  // The outline starts at angle 0 on radius 5, and its last line ends there again.
  expectVertex(ring[12].vertices[0], 55, 60);
  expectColour(ring[12].vertices[0], 70, 84, 85, 200);
  expectVertex(ring[23].vertices[1], 55, 60);
}

TEST_F(Primitives, LinesAndQuadsUseTheirPointsAsGiven) {
  auto prims = drawnInPixels([] {
    // One colour set before the three calls applies to all of them.
    setColor(1, 2, 3, 4);
    drawLine(3, 4, 30, 40);
    fillQuad(10, 10, 20, 12, 18, 30, 9, 25);
    drawRect(2, 3, 5, 7);
  });
  const auto lines = outlinesOf(prims);
  // One line, then drawRect's four edges and four corner points.
  ASSERT_EQ(lines.size(), 1u + 4u + 4u);
  expectVertex(lines[0].vertices[0], 3, 4);
  expectVertex(lines[0].vertices[1], 30, 40);
  expectColour(lines[0].vertices[0], 1, 2, 3, 4);
  // polygonCorners sorts, so the quad's corners appear in x order, not in the order they were
  // passed.
  EXPECT_EQ(polygonCorners(prims), (std::vector<std::pair<int, int>>{{9, 25}, {10, 10}, {18, 30}, {20, 12}}));
  // drawRect moves its outline one pixel down like the box frame: the top left (2,3) becomes
  // (2,4), and the fourth edge ends at (2,8) for y2 7.
  expectVertex(lines[1].vertices[0], 2, 4);
  expectVertex(lines[3].vertices[1], 2, 8);
}

// ---- text ----

std::vector<core_test::PixelRect> textQuads(int x, int y, const char* text, int length) {
  // Rectangles of the drawn text; length is passed on as the character limit, -1 for the whole
  // string.
  std::vector<core_test::PixelRect> quads;
  for (const auto& r : core_test::rectsOf(drawnInPixels([&] { drawText(x, y, text, length); })))
    if (r.x2 > r.x1) quads.push_back(r);  // glyphless codes give quads without width
  return quads;
}

TEST_F(Primitives, TextIsOneQuadPerGlyphAdvancingByWidthPlusOne) {
  glEnable(GL_TEXTURE_2D);
  auto quads = textQuads(10, 30, "Ab c", -1);
  glDisable(GL_TEXTURE_2D);
  ASSERT_EQ(quads.size(), 3u) << "a space draws nothing";
  const float expected[3][2] = {{10, 19}, {20, 28}, {34, 42}};  // A 9, b 8, space 5, c 8
  // The pen starts at 10: A ends at 19 and the pen moves 9+1 to 20, b ends at 28 and the pen moves
  // to 29, the space moves it 5 to 34 with no quad, and c ends at 42.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(quads[i].x1, expected[i][0], 1e-3);
    EXPECT_NEAR(quads[i].x2, expected[i][1], 1e-3);
    // Each quad is the font height of 16 tall, measured down from the pen's y.
    EXPECT_NEAR(quads[i].y1, 30, 1e-3);
    EXPECT_NEAR(quads[i].y2, 46, 1e-3);
  }
}

TEST_F(Primitives, TextAboveTheOriginAndCodesWithoutGlyphs) {
  std::vector<core_test::PixelRect> quads;
  for (const auto& r : core_test::rectsOf(drawnInPixels([] {
         glTranslatef(0, 30, 0);  // keeps the quads of y = -20 inside the view
         drawText(10, -20, "\x80" "A", -1);
       })))
    if (r.x2 > r.x1) quads.push_back(r);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0].x1, 11, 1e-3) << "a code without a glyph advances the pen by 1";
  EXPECT_NEAR(quads[0].x2, 20, 1e-3);
  // The quad runs from the pen's y of -20 to -20+16, then moves 30 down by the translation, giving
  // 10 to 26.
  EXPECT_NEAR(quads[0].y1, 30 - 20, 1e-3);
  EXPECT_NEAR(quads[0].y2, 30 - 4, 1e-3);
}

TEST_F(Primitives, TextLengthLimitsTheGlyphsDrawn) {
  // A length of 2 stops after a and b; -1 reads up to the terminating zero.
  EXPECT_EQ(textQuads(0, 0, "abc", 2).size(), 2u);
  EXPECT_EQ(textQuads(0, 0, "abc", -1).size(), 3u);
}

TEST_F(Primitives, EmptyTextLeavesTheStateAsItWas) {
  // Runs once with blending off and once with it on, each time with a distinctive blend function,
  // so that any change made by drawing empty text would show.
  for (bool blend : {false, true}) {
    blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    GLuint other = 0;
    glGenTextures(1, &other);
    // A length of 0 draws no quads.
    EXPECT_TRUE(textQuads(0, 0, "xyz", 0).empty());
    EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, blend);
    GLint src = 0, dst = 0, bound = -1;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(src, GL_ONE);
    EXPECT_EQ(dst, GL_ONE);
    // No texture is left bound; the generated name is never bound here.
    EXPECT_EQ(bound, 0);
    glDeleteTextures(1, &other);
  }
  // Blending is left off for whatever runs next in the shared context.
  glDisable(GL_BLEND);
}

}  // namespace
