// messageBox: sizes, modal dimming and swallowed presses, and the Ok button
// that deletes its own window.

#include "WidgetFixture.h"

#include <GL/gl.h>

#include "testing/Image.h"

namespace widget_tests {
namespace {

// The helpers return the front window and its first Button or Label child, or nullptr when there
// is none.
class MessageBoxTest : public WidgetTest {
 protected:
  Window* lastWindow() { return dynamic_cast<Window*>(screen->lastChild); }
  Button* okOf(Window* w) {
    for (Control* c = w->firstChild; c; c = c->nextSibling)
      if (Button* b = dynamic_cast<Button*>(c)) return b;
    return nullptr;
  }
  Label* labelOf(Window* w) {
    for (Control* c = w->firstChild; c; c = c->nextSibling)
      if (Label* l = dynamic_cast<Label*>(c)) return l;
    return nullptr;
  }
  ActionLog log;
};

// The client area is the text width plus 35 wide and 96 high, so the outer size is the text width
// plus 39 by 120. The label sits at y 20 and the 101-pixel Ok at 50 to 75, both centred in the
// client width, and the window is centred on the screen by client size. A modal message stays the
// exclusive child until deleted.
TEST_F(MessageBoxTest, SizesFollowTheText) {
  struct Case {
    const char* text;
  } cases[] = {{"Cannot change drive"}, {"Error"}, {"Error reading file"}};
  for (const Case& c : cases) {
    messageBox(c.text, "Message", true);
    Window* w = lastWindow();
    ASSERT_NE(w, nullptr);
    const int tw = textWidth(c.text);
    EXPECT_STREQ(w->caption, "Message");
    EXPECT_EQ(w->right - w->left + 1, tw + 39) << c.text;
    EXPECT_EQ(w->bottom - w->top + 1, 120);
    int cw = 0, ch = 0;
    w->getClientSize(cw, ch);
    EXPECT_EQ(cw, tw + 35);
    EXPECT_EQ(ch, 96);
    Label* label = labelOf(w);
    Button* ok = okOf(w);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_STREQ(label->text, c.text);
    EXPECT_EQ(label->top, 20);
    EXPECT_EQ(label->left, cw / 2 - tw / 2);
    EXPECT_EQ(ok->top, 50);
    EXPECT_EQ(ok->bottom, 75);
    EXPECT_EQ(ok->right - ok->left + 1, 101);
    EXPECT_EQ(ok->left, cw / 2 - 101 / 2);
    EXPECT_EQ(w->left, kScreenWidth / 2 - cw / 2);
    EXPECT_EQ(w->top, kScreenHeight / 2 - ch / 2);
    EXPECT_EQ(screen->exclusiveChild, w);
    delete w;
    EXPECT_EQ(screen->exclusiveChild, nullptr);
  }
}

// The width follows only the text, so for "Error" the window is narrower than the 101-pixel
// button, and the centred button's left edge goes negative.
TEST_F(MessageBoxTest, ShortTextGivesAWindowNarrowerThanItsButton) {
  messageBox("Error", "Message", false);
  Window* w = lastWindow();
  Button* ok = okOf(w);
  EXPECT_LT(w->right - w->left + 1, 101);
  EXPECT_LT(ok->left, 0) << "the button reaches beyond the window's sides";
}

// While the modal window is open, a press on a button behind it is swallowed: press returns false,
// no action runs, nothing is captured and the window order stays. The pointer is parked at the
// same place before both grabs so the two frames differ only by the dimming.
TEST_F(MessageBoxTest, ModalWindowSwallowsPressesOutsideAndDimsTheRest) {
  Window* back = new Window("back");
  back->place(20, 20, 200, 200);
  Button* behind = new Button(back, 10, 10, 100, 40, "behind", nullptr);
  behind->clickAction = new RecordingAction(&log, "behind");
  moveTo(5, 590);
  renderFrame();
  const testing_support::RgbImage before = testing_support::grabFramebuffer(0, 0, kScreenWidth, kScreenHeight);

  messageBox("Cannot change drive", "Message", true);
  Window* message = lastWindow();
  const Rect b = boundsOf(behind);
  EXPECT_FALSE(press(b.cx(), b.cy()));
  release(b.cx(), b.cy());
  EXPECT_TRUE(log.entries.empty());
  EXPECT_EQ(capturedControl, nullptr);
  EXPECT_EQ(screen->lastChild, message);
  moveTo(b.cx(), b.cy());
  EXPECT_EQ(hoveredControl, message) << "outside the modal window the pointer is over the window itself";

  moveTo(5, 590);
  renderFrame();
  const testing_support::RgbImage after = testing_support::grabFramebuffer(0, 0, kScreenWidth, kScreenHeight);
  // The body of the window behind: 96/255 of black over it.
  const uint8_t* p0 = before.at(150, 150);
  const uint8_t* p1 = after.at(150, 150);
  // Each channel becomes its old value times 159/255, to within 2 for rounding.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(p1[k], p0[k] * (255 - 96) / 255.0, 2.0) << "channel " << k;
  // Inside the message window nothing is dimmed: its title bar is as bright
  // as a window's title bar.
  const Rect m = boundsOf(message);
  // The message's title pixel is compared with the back window's title in the frame grabbed before
  // the message existed.
  const uint8_t* title = after.at(m.x1 + 3, m.y1 + 3);
  const uint8_t* backTitle = before.at(22, 23);
  EXPECT_NEAR(title[0], backTitle[0], 2);
}

// Without modality there is no exclusive child, the button behind works, and the click raises its
// window above the message.
TEST_F(MessageBoxTest, NonModalWindowLeavesTheOthersUsable) {
  Window* back = new Window("back");
  back->place(20, 20, 200, 200);
  Button* behind = new Button(back, 10, 10, 100, 40, "behind", nullptr);
  behind->clickAction = new RecordingAction(&log, "behind");
  messageBox("Note", "Message", false);
  EXPECT_EQ(screen->exclusiveChild, nullptr);
  clickOn(behind);
  EXPECT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(screen->lastChild, back);
}

// The press captures the Ok button, and the release deletes its whole window, after which no
// screen pointer may still refer to it or its button. A later move finds only the screen.
TEST_F(MessageBoxTest, OkDeletesTheWindowAndLeavesNoPointerToIt) {
  messageBox("Cannot change drive", "Message", true);
  Window* w = lastWindow();
  Button* ok = okOf(w);
  const Rect r = boundsOf(ok);
  press(r.cx(), r.cy());
  EXPECT_EQ(capturedControl, ok);
  release(r.cx(), r.cy());
  EXPECT_EQ(screen->firstChild, nullptr);
  EXPECT_EQ(screen->exclusiveChild, nullptr);
  EXPECT_EQ(capturedControl, nullptr);
  EXPECT_EQ(hoveredControl, nullptr);
  EXPECT_EQ(keyControl, nullptr);
  moveTo(r.cx(), r.cy());
  EXPECT_EQ(hoveredControl, screen);
  renderFrame();
}

// Each modal message takes the exclusive slot. Closing the second does not give the slot back to
// the first, which stays on screen as the last child.
TEST_F(MessageBoxTest, SecondModalMessageTakesTheExclusiveSlot) {
  messageBox("first", "Message", true);
  Window* first = lastWindow();
  messageBox("second", "Message", true);
  Window* second = lastWindow();
  EXPECT_EQ(screen->exclusiveChild, second);
  clickOn(okOf(second));
  EXPECT_EQ(screen->exclusiveChild, nullptr) << "closing leaves no modal window at all";
  EXPECT_EQ(screen->lastChild, first);
  clickOn(okOf(first));
  EXPECT_EQ(screen->firstChild, nullptr);
}

}  // namespace
}  // namespace widget_tests
