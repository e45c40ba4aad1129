/*
 * Tests outline-font lookup and layout. Fonts are found by family name through fontconfig or
 * loaded from a file, and either path returns null with a reason in the error string on failure.
 * The OutlineText fixture loads DejaVu Sans for its tests, which check how outlineText places
 * glyph rings for alignment, mirroring, turning, slant and overbars. The last tests reach the same
 * code through textGeometry: a face registered in an OutlineFontCache, a missing face falling back
 * to strokes with a warning, and a render cache used as placed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "text/OutlineText.h"
#include "text/TextGeometry.h"

namespace {

// From fonts-dejavu-core (scripts/deps).
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Uses the absolute value of signedArea2 (twice the signed area) so a ring's turn does not matter,
// then halves once. A 2 x 2 square with a 1 x 1 hole gives (8 - 2) / 2 = 3.
double area(const text::Polygon& polygon) {
  double sum = std::fabs(text::signedArea2(polygon.outline));
  for (const auto& hole : polygon.holes) sum -= std::fabs(text::signedArea2(hole));
  return sum / 2;
}

// An island inside a hole is its own polygon, so summing adds it back after its parent's hole was
// subtracted.
double area(const std::vector<text::Polygon>& polygons) {
  double sum = 0;
  for (const auto& polygon : polygons) sum += area(polygon);
  return sum;
}

TEST(OutlineFont, FoundByFamilyThroughFontconfig) {
  std::string error;
  auto font = text::OutlineFont::find("DejaVu Sans", false, false, &error);
  ASSERT_NE(font, nullptr) << error;
  EXPECT_EQ(font->family(), "DejaVu Sans");
  EXPECT_GT(font->capHeight(), 0);
}

TEST(OutlineFont, UnknownFamilyIsAClearFailure) {
  std::string error;
  EXPECT_EQ(text::OutlineFont::find("Tarvik No Such Face", false, false, &error), nullptr);
  // The message must name the family in double quotes.
  EXPECT_NE(error.find("\"Tarvik No Such Face\""), std::string::npos) << error;
  EXPECT_EQ(text::OutlineFont::fromFile("/nonexistent/face.ttf", &error), nullptr);
  EXPECT_NE(error.find("/nonexistent/face.ttf"), std::string::npos) << error;
  // A file that is not a font.
  EXPECT_EQ(text::OutlineFont::fromFile("/etc/hostname", &error), nullptr);
}

class OutlineText : public testing::Test {
 protected:
  // A failed ASSERT in SetUp ends the test before its body runs, so every TEST_F body may
  // dereference font.
  void SetUp() override {
    std::string error;
    font = text::OutlineFont::fromFile(kDejaVu, &error);
    ASSERT_NE(font, nullptr) << error;
  }
  std::unique_ptr<text::OutlineFont> font;
};

TEST_F(OutlineText, CapitalHeightIsTheTextHeightAtItsAnchor) {
  text::TextStyle style;
  style.width = style.height = 2;
  struct Case {
    text::VAlign v;
    double top, bottom;  // y of the capital's top and baseline, y downwards
  };
  // With height 2 and y downwards, Top puts the capital's top on the anchor and the baseline at 2,
  // Center splits it -1 to 1, and Bottom puts the baseline on the anchor.
  const Case cases[] = {{text::VAlign::Top, 0, 2}, {text::VAlign::Center, -1, 1}, {text::VAlign::Bottom, -2, 0}};
  for (const auto& c : cases) {
    style.vAlign = c.v;
    auto laid = text::outlineText("H", {0, 0}, style, *font);
    text::Box box = text::boundsOf(laid.polygons);
    EXPECT_NEAR(box.minY, c.top, 1e-3);
    EXPECT_NEAR(box.maxY, c.bottom, 1e-3);
    EXPECT_NEAR(box.minX + box.maxX, 0, 0.05);  // centred about the anchor
  }
}

TEST_F(OutlineText, CountersAreHolesAndMirrorFlips) {
  text::TextStyle style;
  style.hAlign = text::HAlign::Left;
  // Left justified at x = 3, the O's ink starts right of the anchor, so minX exceeds 3.
  auto laid = text::outlineText("O", {3, 0}, style, *font);
  ASSERT_EQ(laid.polygons.size(), 1u);
  EXPECT_EQ(laid.polygons[0].holes.size(), 1u);
  text::Box plain = text::boundsOf(laid.polygons);
  EXPECT_GT(plain.minX, 3);
  style.mirror = true;
  text::Box mirrored = text::boundsOf(text::outlineText("O", {3, 0}, style, *font).polygons);
  // Mirroring about the anchor's x = 3 maps x to 6 - x, so the extents swap: a plain minX of 3.1
  // becomes a mirrored maxX of 2.9.
  EXPECT_NEAR(mirrored.maxX, 6 - plain.minX, 1e-6);
  EXPECT_NEAR(mirrored.minX, 6 - plain.maxX, 1e-6);
}

TEST_F(OutlineText, TurnsAndSlants) {
  text::TextStyle style;
  style.hAlign = text::HAlign::Left;
  style.vAlign = text::VAlign::Bottom;
  style.angle = 90;
  // At 90 degrees, bottom left, the run goes up from the anchor, which is negative y, so nothing
  // lies below y = 0.
  text::Box turned = text::boundsOf(text::outlineText("HHH", {0, 0}, style, *font).polygons);
  EXPECT_GT(turned.height(), turned.width());  // reads upwards
  EXPECT_LT(turned.maxY, 1e-6);
  style.angle = 0;
  style.italic = true;  // DejaVu Sans is upright: slanted by KiCad's tilt
  text::Box upright = text::boundsOf(text::outlineText("I", {0, 0}, text::TextStyle{}, *font).polygons);
  text::Box slanted = text::boundsOf(text::outlineText("I", {0, 0}, style, *font).polygons);
  EXPECT_NEAR(slanted.width() - upright.width(), 1.0 / 8, 0.01);
}

TEST_F(OutlineText, OverbarJoinsTheGlyphsItTouches) {
  text::TextStyle style;
  style.vAlign = text::VAlign::Bottom;
  // At KiCad's height the bar floats above the capital.
  text::Box box = text::boundsOf(text::outlineText("~{H}", {0, 0}, style, *font).polygons);
  EXPECT_NEAR(box.minY, -(1.23 + 0.035), 1e-3);
  // A bar through the top of an I merges with it, whatever way its rings
  // turn: one area, no hole where they overlap.
  for (bool mirror : {false, true}) {
    style.mirror = mirror;
    auto laid = text::outlineText("~{I}", {0, 0}, style, *font, text::FontMetrics{1.68, 0.95});
    ASSERT_EQ(laid.polygons.size(), 1u) << mirror;
    EXPECT_TRUE(laid.polygons[0].holes.empty()) << mirror;
  }
}

TEST(TextGeometry, MissingFaceFallsBackToTheStrokeFontWithAWarning) {
  text::TextItem item;
  item.content = "${REFERENCE}";
  item.style.face = "Tarvik No Such Face";
  text::OutlineFontCache fonts;
  text::TextOptions options;
  options.fonts = &fonts;
  // The variable is substituted before layout, so shown holds "R12" even though the face lookup
  // fails.
  auto geometry = text::textGeometry(item, {{"REFERENCE", "R12"}}, options);
  EXPECT_EQ(geometry.shown, "R12");
  EXPECT_FALSE(geometry.strokes.empty());
  EXPECT_NE(geometry.warning.find("Tarvik No Such Face"), std::string::npos) << geometry.warning;
  EXPECT_NE(geometry.warning.find("stroke font"), std::string::npos) << geometry.warning;
}

TEST(TextGeometry, FaceFromAFileIsOutlined) {
  text::OutlineFontCache fonts;
  std::string error;
  auto font = text::OutlineFont::fromFile(kDejaVu, &error);
  ASSERT_NE(font, nullptr) << error;
  // The face is registered under a name that is not its family, so the item finds it only through
  // this cache entry.
  fonts.addFile("Board Face", std::move(font));
  text::TextItem item;
  item.content = "A";
  item.style.face = "Board Face";
  text::TextOptions options;
  options.fonts = &fonts;
  auto geometry = text::textGeometry(item, {}, options);
  EXPECT_TRUE(geometry.warning.empty()) << geometry.warning;
  EXPECT_TRUE(geometry.strokes.empty());
  ASSERT_EQ(geometry.polygons.size(), 1u);
  // The A's counter becomes its one hole.
  EXPECT_EQ(geometry.polygons[0].holes.size(), 1u);
}

TEST(RenderCache, TakenAsPlacedWhateverTheTurnOfItsRings) {
  // A 2 x 2 square with a 1 x 1 hole, the hole given the same way round as
  // the outline (turns differ between writers).
  text::Polygon square;
  square.outline = {{10, 10}, {12, 10}, {12, 12}, {10, 12}};
  square.holes = {{{10.5, 10.5}, {11.5, 10.5}, {11.5, 11.5}, {10.5, 11.5}}};
  text::TextItem item;
  item.style.face = "Tarvik No Such Face";  // never looked up: the cache wins
  item.renderCache = {square};
  item.content = "ignored";
  auto geometry = text::textGeometry(item, {});
  EXPECT_TRUE(geometry.warning.empty()) << geometry.warning;
  ASSERT_EQ(geometry.polygons.size(), 1u);
  EXPECT_EQ(geometry.polygons[0].holes.size(), 1u);
  // An area of 3 means the hole was subtracted even though it turns the same way as the outline.
  EXPECT_NEAR(area(geometry.polygons), 3.0, 1e-9);
  text::Box box = text::boundsOf(geometry.polygons);
  EXPECT_NEAR(box.minX, 10, 1e-9);
  EXPECT_NEAR(box.maxY, 12, 1e-9);
}

}  // namespace
