// Label and Button: sizes, caption placement and the click as a user makes it.

#include "WidgetFixture.h"

#include <GL/gl.h>

namespace widget_tests {
namespace {

using testing_support::PrimitiveKind;

// The window is placed at (100,100)-(400,300), and its client origin is (102,122). The button's
// client corners (10,140)-(180,160) therefore put it at (112,262)-(282,282) on screen. Each click
// appends one entry to log.
class ButtonTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    window = new Window("dialog");
    window->place(100, 100, 400, 300);  // client origin (102, 122)
    button = new Button(window, 10, 140, 180, 160, "OK", nullptr);
    button->clickAction = new RecordingAction(&log, "click");
  }
  Window* window = nullptr;
  Button* button = nullptr;
  ActionLog log;
};

// An empty label is 0 wide and 16 high. setText keeps the top-left corner at (15,0) and widens the
// label to exactly textWidth of the new text.
TEST_F(ButtonTest, LabelSizesItselfToItsText) {
  Label* label = new Label(window, 15, 0, "");
  EXPECT_EQ(label->right - label->left + 1, 0);
  EXPECT_EQ(label->bottom - label->top + 1, 16);
  label->setText("12");
  EXPECT_EQ(label->left, 15);
  EXPECT_EQ(label->top, 0);
  EXPECT_EQ(label->right - label->left + 1, textWidth("12"));
  EXPECT_STREQ(label->text, "12");
}

// Corners are inclusive: 10..180 gives 171 pixels and 200..220 gives 21.
TEST_F(ButtonTest, ButtonTakesInclusiveCornersAndCentresCaption) {
  Button* b = new Button(window, 10, 200, 180, 220, "OK", nullptr);
  EXPECT_EQ(b->right - b->left + 1, 171);
  EXPECT_EQ(b->bottom - b->top + 1, 21);
  EXPECT_TRUE(b->ownsBitmap);
  EXPECT_FALSE(b->pressed);
  // The first glyph quad starts at the centre minus half the caption width.
  const Rect r = boundsOf(b);
  const int expectedX = r.x1 + 171 / 2 - textWidth("OK") / 2;
  // 21/2 is 10, so the glyph top is y1 + 2, eight pixels above the vertical centre.
  const int expectedY = r.y1 + 21 / 2 - 8;
  const std::vector<Fill> quads = fillsBy(b);
  ASSERT_GE(quads.size(), 3u);  // the panel fill, then one quad per glyph
  EXPECT_EQ(quads[1].color, (Rgba{220, 234, 235, 255})) << "the top button's text colour";
  EXPECT_FLOAT_EQ(quads[1].x1, static_cast<float>(expectedX));
  EXPECT_FLOAT_EQ(quads[1].y1, static_cast<float>(expectedY));
}

// The icon and the caption are centred as one block: caption width plus 21 pixels, around x1 + 85.
// The icon quad starts at the block's left edge and is drawn last. The first glyph starts 21
// pixels to its right.
TEST_F(ButtonTest, IconAndCaptionAreCentredTogether) {
  Button* b = new Button(window, 10, 200, 180, 220, "OK", new Bitmap(reinterpret_cast<const char*>(-2)));
  const Rect r = boundsOf(b);
  const int cx = r.x1 + 171 / 2;
  const int iconLeft = cx - (textWidth("OK") + 16 + 5) / 2;
  std::vector<float> quadXs;
  for (const Fill& f : fillsBy(b)) quadXs.push_back(f.x1);
  // Panel fill, then the glyphs, then the icon quad.
  ASSERT_GE(quadXs.size(), 4u);
  EXPECT_FLOAT_EQ(quadXs[1], static_cast<float>(iconLeft + 16 + 5));
  EXPECT_FLOAT_EQ(quadXs.back(), static_cast<float>(iconLeft));
}

// x = left+120 and y = 270 lie inside the button's box (y 262..282). The left press arms the
// button and captures the mouse. The release runs the action once with the button as sender,
// disarms it and frees the capture, and the key control never moves to the button.
TEST_F(ButtonTest, ClickRunsActionOnceWithTheButton) {
  EXPECT_TRUE(press(button->left + 120, 270));
  EXPECT_TRUE(button->pressed);
  EXPECT_EQ(capturedControl, button);
  EXPECT_TRUE(log.entries.empty()) << "a press alone runs nothing";
  release(button->left + 120, 270);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.senders[0], button);
  EXPECT_FALSE(button->pressed);
  EXPECT_EQ(capturedControl, nullptr);
  EXPECT_NE(keyControl, button) << "a button press does not take the keys";
}

// Moving 30 pixels past the right edge while pressed clears hover. Releasing there runs nothing,
// but still disarms the button and frees the capture.
TEST_F(ButtonTest, ReleaseOffTheButtonCancels) {
  const Rect r = boundsOf(button);
  press(r.cx(), r.cy());
  moveTo(r.x2 + 30, r.cy());
  EXPECT_FALSE(button->hovered);
  release(r.x2 + 30, r.cy());
  EXPECT_TRUE(log.entries.empty());
  EXPECT_EQ(capturedControl, nullptr);
  EXPECT_FALSE(button->pressed);
}

// The capture keeps the button armed while the pointer is away, so coming back and releasing over
// it completes exactly one click.
TEST_F(ButtonTest, DraggingBackOverTheButtonCompletesTheClick) {
  const Rect r = boundsOf(button);
  press(r.cx(), r.cy());
  moveTo(r.x2 + 30, r.cy());
  moveTo(r.cx(), r.cy());
  release(r.cx(), r.cy());
  EXPECT_EQ(log.entries.size(), 1u);
}

// other->focus() puts other on top before each round. A middle or right click on the button brings
// window back to the front, but neither arms the button nor captures the mouse.
TEST_F(ButtonTest, OtherButtonsRaiseTheWindowButArmNothing) {
  Window* other = new Window("other");
  other->place(500, 100, 700, 300);
  ASSERT_EQ(screen->lastChild, other);
  for (int b : {2, 3}) {
    other->focus();
    clickOn(button, b);
    EXPECT_EQ(screen->lastChild, window) << "button " << b;
    EXPECT_FALSE(button->pressed);
    EXPECT_EQ(capturedControl, nullptr);
  }
  EXPECT_TRUE(log.entries.empty());
}

// A right press and release during a held left press leave the button armed and captured. The
// later left release completes one click and frees the capture.
TEST_F(ButtonTest, RightReleaseLeavesAHeldLeftPressArmed) {
  const Rect r = boundsOf(button);
  press(r.cx(), r.cy(), 1);
  press(r.cx(), r.cy(), 3);
  release(r.cx(), r.cy(), 3);
  EXPECT_TRUE(button->pressed);
  EXPECT_EQ(capturedControl, button);
  release(r.cx(), r.cy(), 1);
  EXPECT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(capturedControl, nullptr);
}

TEST_F(ButtonTest, FrameFollowsHoverAndPress) {
  const Rect r = boundsOf(button);
  // The outline colour comes from the first vertex of the first line primitive the button draws.
  // The lambda returns all -1 when no line is drawn.
  auto outline = [this] {
    for (const auto& p : drawnBy(button))
      if (p.kind == PrimitiveKind::Line) return colorOf(p.vertices[0]);
    return Rgba{-1, -1, -1, -1};
  };
  // Resting, hovered and pressed each draw their own outline colour. Pressed with the pointer held
  // away goes back to the resting colour.
  EXPECT_EQ(outline(), (Rgba{170, 184, 185, 255}));
  moveTo(r.cx(), r.cy());
  EXPECT_EQ(outline(), (Rgba{210, 224, 225, 255}));
  press(r.cx(), r.cy());
  EXPECT_EQ(outline(), (Rgba{70, 84, 85, 255}));
  moveTo(r.x2 + 20, r.cy());
  EXPECT_EQ(outline(), (Rgba{170, 184, 185, 255})) << "held away: neither hover nor pressed";
  release(r.x2 + 20, r.cy());
}

// An Ok button whose action deletes its own window during the release.
TEST_F(ButtonTest, ActionDeletingTheWindowLeavesNoDanglingPointers) {
  Window* dialog = new Window("modal");
  dialog->place(200, 200, 400, 350);
  Button* ok = new Button(dialog, 10, 80, 110, 105, "Ok", nullptr);
  int runs = 0;
  ok->clickAction = new FunctionAction([&runs](Control* sender) {
    ++runs;
    delete sender->parent;
  });
  // Because the dialog is exclusive, deleting it inside the action must also clear the screen's
  // exclusive child. After the release, the exclusive child, the capture and the hover are all
  // null, window is again the last child, and the next move and frame must run without touching
  // the freed dialog.
  dialog->makeExclusive();
  const Rect r = boundsOf(ok);
  press(r.cx(), r.cy());
  release(r.cx(), r.cy());
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(screen->exclusiveChild, nullptr);
  EXPECT_EQ(capturedControl, nullptr);
  EXPECT_EQ(hoveredControl, nullptr);
  EXPECT_EQ(screen->lastChild, window);
  // The next events and frame find no trace of the deleted window.
  moveTo(r.cx() + 1, r.cy());
  EXPECT_EQ(hoveredControl, screen);
  renderFrame();
}

}  // namespace
}  // namespace widget_tests
