/*
 * Tests textBoxGeometry, which places a text item inside a box's corners less its margins by the
 * text's justification. It also returns the border as a closed polyline with its width, or none
 * when the border is off. Text too wide for the inner width is wrapped at spaces after variables
 * are substituted.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "text/StrokeText.h"
#include "text/TextGeometry.h"

namespace {

// A 20 x 10 box with 1 mm margins leaves an inner area from x 1 to 19 and y 1 to 9.
text::TextBoxItem boxItem(text::HAlign h, text::VAlign v) {
  text::TextBoxItem box;
  box.corners = {{0, 0}, {20, 0}, {20, 10}, {0, 10}};
  box.marginLeft = box.marginTop = box.marginRight = box.marginBottom = 1;
  box.borderWidth = 0.15;
  box.text.content = "T";
  box.text.style.hAlign = h;
  box.text.style.vAlign = v;
  return box;
}

TEST(TextBox, TextSitsInsideByItsJustification) {
  struct Case {
    text::HAlign h;
    text::VAlign v;
    double x, y;  // where the text's anchor must land
  };
  // Each anchor lies on the inner area's matching edge or centre: top left at (1, 1), the box
  // centre at (10, 5), bottom right at (19, 9).
  const Case cases[] = {{text::HAlign::Left, text::VAlign::Top, 1, 1},
                        {text::HAlign::Center, text::VAlign::Center, 10, 5},
                        {text::HAlign::Right, text::VAlign::Bottom, 19, 9}};
  for (const auto& c : cases) {
    auto geometry = text::textBoxGeometry(boxItem(c.h, c.v), {});
    // The same text laid out at the expected anchor gives the same strokes.
    text::TextItem alone;
    alone.content = "T";
    alone.position = {c.x, c.y};
    alone.style = boxItem(c.h, c.v).text.style;
    auto expected = text::textGeometry(alone, {});
    text::Box got = text::boundsOf(geometry.text.strokes), want = text::boundsOf(expected.strokes);
    EXPECT_NEAR(got.minX, want.minX, 1e-9);
    EXPECT_NEAR(got.minY, want.minY, 1e-9);
    EXPECT_NEAR(got.maxY, want.maxY, 1e-9);
  }
}

TEST(TextBox, BorderIsClosedAndOptional) {
  auto geometry = text::textBoxGeometry(boxItem(text::HAlign::Left, text::VAlign::Top), {});
  // Four corners plus the first repeated to close the ring.
  ASSERT_EQ(geometry.border.size(), 5u);
  EXPECT_DOUBLE_EQ(geometry.border.front().x, geometry.border.back().x);
  EXPECT_DOUBLE_EQ(geometry.borderWidth, 0.15);
  auto noBorder = boxItem(text::HAlign::Left, text::VAlign::Top);
  noBorder.border = false;
  EXPECT_TRUE(text::textBoxGeometry(noBorder, {}).border.empty());
}

TEST(TextBox, LongTextWrapsAtSpacesWithinTheMargins) {
  auto box = boxItem(text::HAlign::Left, text::VAlign::Top);
  box.text.content = "${NAME} is a long line that cannot fit";
  auto geometry = text::textBoxGeometry(box, {{"NAME", "Tarvik"}});
  EXPECT_EQ(geometry.text.shown.rfind("Tarvik is", 0), 0u) << geometry.text.shown;
  EXPECT_GT(std::count(geometry.text.shown.begin(), geometry.text.shown.end(), '\n'), 0);
  const text::StrokeFont& font = *text::StrokeFont::standard();
  size_t start = 0;
  // The <= bound also checks the text after the last newline; each line must fit 20 - 1 - 1 = 18
  // mm. The loop ends when start passes size.
  while (start <= geometry.text.shown.size()) {
    size_t end = geometry.text.shown.find('\n', start);
    if (end == std::string::npos) end = geometry.text.shown.size();
    std::string line = geometry.text.shown.substr(start, end - start);
    std::u32string wide(line.begin(), line.end());
    EXPECT_LE(text::strokeLineWidth(wide, box.text.style, font), 18.0) << line;
    start = end + 1;
  }
}

}  // namespace
