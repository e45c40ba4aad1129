// ProgressBar: the filled part follows done of total (held to the bar), the
// caption sits inside it, and the pointer passes through to what is below.

#include "WidgetFixture.h"

namespace widget_tests {
namespace {

class ProgressBarTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    bar = new ProgressBar(screen, 200, 500, 603, 520);  // inner fill from 202 to 601: 400 pixels
  }
  // The dark fill inside the frame, if drawn.
  const Fill* darkFill(const std::vector<Fill>& fills) {
    for (const Fill& f : fills)
      if (f.color == Rgba{40, 54, 55, 255}) return &f;
    return nullptr;
  }
  ProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, FillFollowsTheWorkDone) {
  struct Case {
    long done, total;
    int right;  // fill's right edge; 0: no fill
  } cases[] = {
      {0, 120, 0},      {37, 120, 201 + 123}, {60, 120, 201 + 200}, {120, 120, 601},
      {500, 120, 601},  {-4, 120, 0},         {5, 0, 0},            {5, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.done) + "/" + std::to_string(c.total));
    bar->setProgress(c.done, c.total);
    EXPECT_GE(bar->fraction, 0.0f);
    EXPECT_LE(bar->fraction, 1.0f);
    const std::vector<Fill> fills = fillsBy(bar);
    const Fill* fill = darkFill(fills);
    if (c.right == 0) {
      EXPECT_EQ(fill, nullptr);
      continue;
    }
    ASSERT_NE(fill, nullptr);
    EXPECT_NEAR(fill->x1, 202, 1.01f);
    EXPECT_NEAR(fill->x2, c.right + 1, 1.01f);
    EXPECT_GE(fill->y1, 501.99f);
    EXPECT_LE(fill->y2, 519.01f);
  }
}

TEST_F(ProgressBarTest, CaptionIsDrawnInsideTheBar) {
  bar->setCaption("Loading models 37/120");
  EXPECT_STREQ(bar->caption, "Loading models 37/120");
  bar->setProgress(37, 120);
  int glyphs = 0;
  for (const auto& p : drawnBy(bar)) {
    for (const auto& v : p.vertices) {
      EXPECT_GE(v.x, 200.0f - 0.01f);
      EXPECT_LE(v.x, 604.0f + 0.01f);
      EXPECT_GE(topY(v), 500.0f - 0.01f);
      EXPECT_LE(topY(v), 521.0f + 0.01f);
    }
    if (p.kind == testing_support::PrimitiveKind::Polygon && colorOf(p.vertices[0]) == Rgba{220, 234, 235, 255})
      ++glyphs;
  }
  EXPECT_GE(glyphs, 19) << "a quad a letter in the caption's colour";
  bar->setCaption(nullptr);
  EXPECT_STREQ(bar->caption, "");
}

TEST_F(ProgressBarTest, PointerPassesThroughToTheScreen) {
  EXPECT_EQ(screen->childAt(300, 510), screen);
  EXPECT_FALSE(press(300, 510)) << "a press on the bar is the screen's: the view turns under it";
  release(300, 510);
  EXPECT_EQ(capturedControl, nullptr);
}

}  // namespace
}  // namespace widget_tests
