#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "text/StrokeText.h"

namespace {

using text::HAlign;
using text::VAlign;

// The extent of the pen strokes' centre lines (what KiCad 6's text-to-segment
// conversion gives), in mm, y downwards, anchor at the origin.
struct Extent {
  double minX, maxX, minY, maxY;
};

struct MetricCase {
  const char* name;
  std::string content;
  double width, height;
  HAlign h;
  VAlign v;
  double angle;
  bool mirror, italic;
  Extent kicad;
};

// Measured from KiCad 6 (pcbnew's PCB_TEXT::TransformToSegmentList). 'I' is
// one centred stroke from baseline to capital height in both fonts, so its
// rows are layout facts; the rows after them hold for the fitted glyphs.
const MetricCase kMetricCases[] = {
    {"LeftCentre", "I", 1, 1, HAlign::Left, VAlign::Center, 0, false, false, {0.3681, 0.3681, -0.5476, 0.4524}},
    {"CentreCentre", "I", 1, 1, HAlign::Center, VAlign::Center, 0, false, false, {0, 0, -0.5476, 0.4524}},
    {"RightCentre", "I", 1, 1, HAlign::Right, VAlign::Center, 0, false, false, {-0.3681, -0.3681, -0.5476, 0.4524}},
    {"TwoLeft", "II", 1, 1, HAlign::Left, VAlign::Center, 0, false, false, {0.3681, 0.8443, -0.5476, 0.4524}},
    {"TwoCentre", "II", 1, 1, HAlign::Center, VAlign::Center, 0, false, false, {-0.2381, 0.2381, -0.5476, 0.4524}},
    {"TwoRight", "II", 1, 1, HAlign::Right, VAlign::Center, 0, false, false, {-0.8443, -0.3681, -0.5476, 0.4524}},
    {"Top", "I", 1, 1, HAlign::Center, VAlign::Top, 0, false, false, {0, 0, -0.0476, 0.9524}},
    {"Bottom", "I", 1, 1, HAlign::Center, VAlign::Bottom, 0, false, false, {0, 0, -1.0476, -0.0476}},
    {"TwoLinesCentre", "I\nI", 1, 1, HAlign::Center, VAlign::Center, 0, false, false, {0, 0, -1.3526, 1.2574}},
    {"TwoLinesTop", "I\nI", 1, 1, HAlign::Center, VAlign::Top, 0, false, false, {0, 0, -0.0476, 2.5624}},
    {"TwoLinesBottom", "I\nI", 1, 1, HAlign::Center, VAlign::Bottom, 0, false, false, {0, 0, -2.6576, -0.0476}},
    {"WideLeft", "I", 2, 1, HAlign::Left, VAlign::Center, 0, false, false, {0.6062, 0.6062, -0.5476, 0.4524}},
    {"TallLeft", "I", 1, 2, HAlign::Left, VAlign::Center, 0, false, false, {0.3681, 0.3681, -1.0952, 0.9048}},
    {"TenMillimetres", "II", 10, 10, HAlign::Left, VAlign::Center, 0, false, false, {3.681, 8.443, -5.476, 4.524}},
    {"MirroredLeft", "II", 1, 1, HAlign::Left, VAlign::Bottom, 0, true, false, {-0.8443, -0.3681, -1.0476, -0.0476}},
    {"Turned90Left", "II", 1, 1, HAlign::Left, VAlign::Bottom, 90, false, false, {-1.0476, -0.0476, -0.8443, -0.3681}},
    {"MirroredTurned30Left", "II", 1, 1, HAlign::Left, VAlign::Bottom, 30, true, false, {-1.2550, -0.3426, -0.7232, 0.3809}},
    {"MirroredTurned30Right", "II", 1, 1, HAlign::Right, VAlign::Bottom, 30, true, false, {-0.2050, 0.7074, -1.3294, -0.2253}},
    {"MirroredTurned90Left", "II", 1, 1, HAlign::Left, VAlign::Bottom, 90, true, false, {-1.0476, -0.0476, 0.3681, 0.8443}},
    {"ItalicLeft", "I", 1, 1, HAlign::Left, VAlign::Bottom, 0, false, true, {0.3740, 0.4990, -1.0476, -0.0476}},
    // Glyphs fitted into KiCad's glyph boxes: whole texts cover what KiCad's do.
    {"HLeft", "H", 1, 1, HAlign::Left, VAlign::Center, 0, false, false, {0.3681, 0.9395, -0.5476, 0.4524}},
    {"HCentre", "H", 1, 1, HAlign::Center, VAlign::Center, 0, false, false, {-0.2857, 0.2857, -0.5476, 0.4524}},
    {"HHTurned90", "HH", 1, 1, HAlign::Left, VAlign::Bottom, 90, false, false, {-1.0476, -0.0476, -1.9871, -0.3681}},
    {"HItalic", "H", 1, 1, HAlign::Left, VAlign::Bottom, 0, false, true, {0.3740, 1.0705, -1.0476, -0.0476}},
    {"Descender", "g", 1, 1, HAlign::Right, VAlign::Center, 0, false, false, {-0.8443, -0.3681, -0.2143, 0.7857}},
    {"TwoLinesLeft", "A\nB", 1, 1, HAlign::Left, VAlign::Center, 0, false, false, {0.2252, 0.9395, -1.3526, 1.2574}},
    {"TwoLinesRight", "A\nB", 1, 1, HAlign::Right, VAlign::Center, 0, false, false, {-0.8919, -0.2252, -1.3526, 1.2574}},
    {"Sentence", "Tarvik R12 gq%@", 1, 1, HAlign::Left, VAlign::Top, 0, false, false, {0.2252, 12.9395, -0.0476, 1.2857}},
};

class StrokeMetrics : public testing::TestWithParam<MetricCase> {};

TEST_P(StrokeMetrics, MatchesKicad) {
  const MetricCase& c = GetParam();
  ASSERT_NE(text::StrokeFont::standard(), nullptr) << "hershey-fonts-data is not installed";
  text::TextStyle style;
  style.width = c.width;
  style.height = c.height;
  style.thickness = 0.1;
  style.hAlign = c.h;
  style.vAlign = c.v;
  style.angle = c.angle;
  style.mirror = c.mirror;
  style.italic = c.italic;
  auto laid = text::strokeText(c.content, {0, 0}, style, text::kKicad6Metrics);
  ASSERT_TRUE(laid.error.empty()) << laid.error;
  text::Box box = text::boundsOf(laid.strokes);
  constexpr double tolerance = 1e-3;
  EXPECT_NEAR(box.minX, c.kicad.minX, tolerance);
  EXPECT_NEAR(box.maxX, c.kicad.maxX, tolerance);
  EXPECT_NEAR(box.minY, c.kicad.minY, tolerance);
  EXPECT_NEAR(box.maxY, c.kicad.maxY, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Kicad6, StrokeMetrics, testing::ValuesIn(kMetricCases),
                         [](const testing::TestParamInfo<MetricCase>& info) { return info.param.name; });

TEST(StrokeText, AdvancesAndCapHeightMatchKicad) {
  const text::StrokeFont* font = text::StrokeFont::standard();
  ASSERT_NE(font, nullptr);
  text::TextStyle style;  // 1 mm
  // KiCad 6's text box of "H" at 1 mm is 1.147619 wide with a 0.1 mm pen:
  // its advance is 22/21 mm.
  EXPECT_NEAR(text::strokeLineWidth(U"H", style, *font), 1.147619 - 0.1, 1e-4);
  // Advances where the Hershey font differs from KiCad's: "I" and "m".
  EXPECT_NEAR(text::strokeLineWidth(U"I", style, *font), 0.57619 - 0.1, 1e-4);
  EXPECT_NEAR(text::strokeLineWidth(U"m", style, *font), 28.0 / 21, 1e-4);
  // A 10 mm "H" is 10 mm tall from its baseline to its top.
  style.width = style.height = 10;
  auto laid = text::strokeText("H", {0, 0}, style);
  EXPECT_NEAR(text::boundsOf(laid.strokes).height(), 10.0, 1e-9);
}

TEST(StrokeText, LineSpacingScalesTheInterline) {
  // KiCad 7+: baselines 1.68 glyph heights apart, times the text's spacing.
  for (double spacing : {1.0, 1.5}) {
    text::TextStyle style;
    style.width = style.height = 2;
    style.lineSpacing = spacing;
    style.vAlign = VAlign::Top;
    text::Box one = text::boundsOf(text::strokeText("I", {0, 0}, style).strokes);
    text::Box two = text::boundsOf(text::strokeText("I\nI", {0, 0}, style).strokes);
    EXPECT_NEAR(two.maxY - one.maxY, 2 * 1.68 * spacing, 1e-9) << spacing;
    EXPECT_NEAR(two.minY, one.minY, 1e-9);  // top justified: the first line stays
  }
}

TEST(StrokeText, PenWidthAsKicad) {
  // KiCad 6's effective pen widths (PCB_TEXT::GetEffectiveTextPenWidth).
  struct Case {
    double width, height, thickness;
    bool bold;
    double pen;
  };
  const Case cases[] = {
      {1, 1, 0, false, 0.125},   // an eighth of the width
      {1, 1, 0, true, 0.2},      // a fifth when bold
      {1, 2, 0, true, 0.2},
      {1, 1, 0.1, false, 0.1},   // its own thickness
      {1, 1, 0.3, false, 0.25},  // at most a quarter of the smaller side
      {2, 1, 0, false, 0.25},
      {2, 1, 0, true, 0.25},
      {4, 1, 0, false, 0.25},
  };
  for (const auto& c : cases) {
    text::TextStyle style;
    style.width = c.width;
    style.height = c.height;
    style.thickness = c.thickness;
    style.bold = c.bold;
    EXPECT_DOUBLE_EQ(text::penWidth(style), c.pen) << c.width << " x " << c.height << " " << c.thickness;
  }
}

TEST(TextPlacement, UprightAngleAsKicad) {
  // KiCad 6's FP_TEXT::GetDrawRotation with keep-upright set.
  const double cases[][2] = {{0, 0},     {45, 45},   {90, 90},   {91, 91},  {135, 135}, {180, 0},   {269, 89},
                             {270, 90},  {271, 91},  {315, 135}, {-45, 135}, {-90, 90},  {-91, 89}, {720, 0}};
  for (const auto& c : cases) EXPECT_NEAR(text::uprightAngle(c[0]), c[1], 1e-9) << c[0];
  EXPECT_EQ(text::uprightAngle(std::nan("")), 0);
}

TEST(StrokeText, MirrorFlipsAboutTheAnchor) {
  text::TextStyle style;
  style.hAlign = HAlign::Left;
  auto plain = text::strokeText("LF7", {5, 3}, style);
  style.mirror = true;
  auto mirrored = text::strokeText("LF7", {5, 3}, style);
  ASSERT_EQ(plain.strokes.size(), mirrored.strokes.size());
  for (size_t i = 0; i < plain.strokes.size(); ++i) {
    ASSERT_EQ(plain.strokes[i].size(), mirrored.strokes[i].size());
    for (size_t k = 0; k < plain.strokes[i].size(); ++k) {
      EXPECT_NEAR(mirrored.strokes[i][k].x, 10 - plain.strokes[i][k].x, 1e-9);
      EXPECT_NEAR(mirrored.strokes[i][k].y, plain.strokes[i][k].y, 1e-9);
    }
  }
}

TEST(StrokeText, UnknownCharactersAndEmptyLines) {
  text::TextStyle style;
  // A character the font lacks is drawn as '?' with its advance.
  EXPECT_DOUBLE_EQ(text::strokeLineWidth(U"\u00e9", style, *text::StrokeFont::standard()),
                   text::strokeLineWidth(U"?", style, *text::StrokeFont::standard()));
  // Empty text and blank lines give no strokes and no crash.
  EXPECT_TRUE(text::strokeText("", {0, 0}, style).strokes.empty());
  EXPECT_TRUE(text::strokeText("\n\n", {0, 0}, style).strokes.empty());
  // Malformed UTF-8 is drawn, not dropped.
  EXPECT_FALSE(text::strokeText("\xff\xfe", {0, 0}, style).strokes.empty());
}

TEST(StrokeText, MissingFontIsReported) {
  std::string error;
  EXPECT_EQ(text::StrokeFont::fromFile("/nonexistent/futural.jhf", &error), nullptr);
  EXPECT_NE(error.find("/nonexistent/futural.jhf"), std::string::npos) << error;
  auto laid = text::strokeText("R1", {0, 0}, text::TextStyle{}, text::kKicadMetrics, nullptr);
  EXPECT_TRUE(laid.strokes.empty());
  EXPECT_FALSE(laid.error.empty());
}

}  // namespace

namespace {

// KiCad 6's markup, measured like the metrics above (1 mm, bottom
// justified): the extent of all strokes, and the overbar's span when there
// is one (its height is the top of the extent).
struct MarkupCase {
  const char* name;
  std::string content;
  HAlign h;
  Extent kicad;
  double overbarFrom, overbarTo;  // equal when there is no overbar
};

const MarkupCase kMarkupCases[] = {
    {"Overbar", "~{I}", HAlign::Left, {0.13, 0.6062, -1.33, -0.0476}, 0.13, 0.6062},
    {"OverbarRight", "~{I}", HAlign::Right, {-0.6062, -0.13, -1.33, -0.0476}, -0.6062, -0.13},
    {"Subscript", "I_{I}", HAlign::Center, {-0.1905, 0.2381, -1.0476, 0.0619}, 0, 0},
    {"Superscript", "I^{I}", HAlign::Center, {-0.1905, 0.2381, -1.1381, -0.0476}, 0, 0},
    {"OverbarOverSubscript", "~{I_{I}}", HAlign::Center, {-0.4286, 0.4286, -1.33, 0.0619}, -0.4286, 0.4286},
    {"UnclosedRunsToTheEnd", "I_{I", HAlign::Center, {-0.1905, 0.2381, -1.0476, 0.0619}, 0, 0},
};

class StrokeMarkup : public testing::TestWithParam<MarkupCase> {};

TEST_P(StrokeMarkup, MatchesKicad) {
  const MarkupCase& c = GetParam();
  text::TextStyle style;
  style.thickness = 0.1;
  style.hAlign = c.h;
  style.vAlign = VAlign::Bottom;
  auto laid = text::strokeText(c.content, {0, 0}, style, text::kKicad6Metrics);
  text::Box box = text::boundsOf(laid.strokes);
  constexpr double tolerance = 1e-3;
  EXPECT_NEAR(box.minX, c.kicad.minX, tolerance);
  EXPECT_NEAR(box.maxX, c.kicad.maxX, tolerance);
  EXPECT_NEAR(box.minY, c.kicad.minY, tolerance);
  EXPECT_NEAR(box.maxY, c.kicad.maxY, tolerance);
  int overbars = 0;
  for (const auto& stroke : laid.strokes) {
    if (stroke.size() == 2 && std::fabs(stroke[0].y + 1.33) < tolerance && std::fabs(stroke[1].y + 1.33) < tolerance) {
      ++overbars;
      EXPECT_NEAR(std::min(stroke[0].x, stroke[1].x), c.overbarFrom, tolerance);
      EXPECT_NEAR(std::max(stroke[0].x, stroke[1].x), c.overbarTo, tolerance);
    }
  }
  EXPECT_EQ(overbars, c.overbarFrom != c.overbarTo ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Kicad6, StrokeMarkup, testing::ValuesIn(kMarkupCases),
                         [](const testing::TestParamInfo<MarkupCase>& info) { return info.param.name; });

TEST(StrokeMarkup, BracesThatCloseNothingAreShown) {
  text::TextStyle style;
  const text::StrokeFont& font = *text::StrokeFont::standard();
  // KiCad 6 centres "I}I" on 34/21 mm: the brace keeps its advance.
  EXPECT_NEAR(text::strokeLineWidth(U"I}I", style, font), 34.0 / 21, 1e-9);
  // A lone '~', '_' or '^' is a character.
  EXPECT_GT(text::strokeLineWidth(U"~_^", style, font), 0);
  EXPECT_NEAR(text::strokeLineWidth(U"~{}", style, font), 0, 1e-12);
}

}  // namespace
