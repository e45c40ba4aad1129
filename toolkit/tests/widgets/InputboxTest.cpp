// Inputbox: typing and erasing at the end, horizontal scrolling of the text,
// the caret, and keys reaching the box only while it has the key focus.

#include "WidgetFixture.h"

#include <cstring>

namespace widget_tests {
namespace {

using testing_support::PrimitiveKind;

// Every test uses one window placed at (100, 100) with a 100-pixel-wide box in it. r holds the
// box's screen bounds, which the caret and scroll checks are measured against.
class InputboxTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    window = new Window("name");
    window->place(100, 100, 400, 300);  // client origin (102, 122)
    box = new Inputbox(window, 10, 10, 109, 35);  // 100 pixels wide
    r = boundsOf(box);
  }
  // Lines in the text colour: the caret.
  int caretLines() {
    // Counts the lines the box drew in the text colour: 1 while it shows a caret, 0 when it does
    // not.
    int n = 0;
    for (const auto& p : drawnBy(box))
      if (p.kind == PrimitiveKind::Line && colorOf(p.vertices[0]) == Rgba{20, 34, 35, 255}) ++n;
    return n;
  }
  Window* window = nullptr;
  Inputbox* box = nullptr;
  Rect r{};
  ActionLog log;
};

// Even when empty, getText returns a string rather than nullptr, and the text's control field
// points back at the box.
TEST_F(InputboxTest, StartsEmpty) {
  ASSERT_NE(box->getText(), nullptr);
  EXPECT_STREQ(box->getText(), "");
  EXPECT_EQ(box->length, 0);
  EXPECT_EQ(box->caretX, 0);
  EXPECT_EQ(box->scrollOffset, 0);
  EXPECT_EQ(box->text.control, box);
}

// The click makes the box the key control. The caret sits at the text width, drawn 5 pixels in
// from the box's left edge, and runs from 4 pixels below its top to 4 above its bottom.
TEST_F(InputboxTest, TypingAppendsAndPutsTheCaretAtTheEnd) {
  clickOn(box);
  EXPECT_EQ(keyControl, box);
  typeText("ab");
  EXPECT_STREQ(box->getText(), "ab");
  EXPECT_EQ(box->length, 2);
  EXPECT_EQ(box->caretX, textWidth("ab"));
  EXPECT_EQ(box->scrollOffset, 0);
  bool found = false;
  for (const auto& p : drawnBy(box)) {
    if (p.kind == PrimitiveKind::Line && colorOf(p.vertices[0]) == Rgba{20, 34, 35, 255}) {
      EXPECT_FLOAT_EQ(p.vertices[0].x, static_cast<float>(r.x1 + 5 + textWidth("ab")));
      EXPECT_TRUE(near(topY(p.vertices[0]), r.y1 + 4));
      EXPECT_TRUE(near(topY(p.vertices[1]), r.y2 - 4));
      found = true;
    }
  }
  EXPECT_TRUE(found);
}

// When caretX exceeds the width minus 10, scrollOffset becomes caretX minus half the width: 99 -
// 50 = 49, which puts the caret at 99 - 49 + 5 = 55 on screen. It moves back only when caretX
// minus scrollOffset would go negative.
TEST_F(InputboxTest, LongTextScrollsItsEndIntoTheMiddleAndBackspaceBringsItBack) {
  clickOn(box);
  for (int i = 0; i < 10; ++i) typeKey('a');  // 90 pixels: still in view
  EXPECT_EQ(box->caretX, 90);
  EXPECT_EQ(box->scrollOffset, 0);
  typeKey('a');  // 99 > 100 - 10
  EXPECT_EQ(box->caretX, 99);
  EXPECT_EQ(box->scrollOffset, 99 - 50);
  EXPECT_EQ(box->caretX - box->scrollOffset + 5, 55) << "caret about the middle";
  for (int i = 0; i < 5; ++i) typeKey(8);
  EXPECT_EQ(box->caretX, 54);
  EXPECT_EQ(box->scrollOffset, 49) << "still in view";
  typeKey(8);  // 45 - 49 < 0: jump back by half the width, not below 0
  EXPECT_EQ(box->caretX, 45);
  EXPECT_EQ(box->scrollOffset, 0);
  EXPECT_EQ(box->length, 5);
  EXPECT_EQ(std::strlen(box->getText()), 5u);
}

// Backspace on an empty text leaves length at 0.
TEST_F(InputboxTest, BackspaceOnEmptyTextKeepsItEmpty) {
  box->text.setAction = new RecordingAction(&log, "set");
  clickOn(box);
  typeKey(8);
  EXPECT_STREQ(box->getText(), "");
  EXPECT_EQ(box->length, 0);
  EXPECT_EQ(log.entries.size(), 1u) << "the set hook runs for every key";
}

// Carriage return, tab, escape, NUL and 31 are all control codes; none is inserted, and neither
// the change nor the click action runs.
TEST_F(InputboxTest, ControlKeysChangeNothingAndRunNoWidgetAction) {
  clickOn(box);
  box->changeAction = new RecordingAction(&log, "change");
  box->clickAction = new RecordingAction(&log, "click");
  typeText("x");
  for (unsigned char key : {13, 9, 27, 0, 31}) typeKey(key);
  EXPECT_STREQ(box->getText(), "x");
  EXPECT_TRUE(log.entries.empty());
}

// 233 with bit 7 cleared is 105, which is 'i'; 127 already has bit 7 clear and is appended like
// any other code.
TEST_F(InputboxTest, HighCodesLoseBitSevenAndDeleteIsAppended) {
  clickOn(box);
  typeKey(233);
  typeKey(127);
  EXPECT_STREQ(box->getText(), "i\x7f");
  EXPECT_EQ(box->caretX, textWidth("i\x7f"));
}

// setText puts the caret at the end and scrolls so the end sits at the middle, giving w + 50 -
// 100. Setting "" brings both values back to 0, and passing the box's own string must not corrupt
// it.
TEST_F(InputboxTest, SetTextShowsTheEndOfALongText) {
  box->setText("a text much wider than the box");
  const int w = textWidth("a text much wider than the box");
  EXPECT_EQ(box->caretX, w);
  EXPECT_EQ(box->length, static_cast<int>(std::strlen("a text much wider than the box")));
  EXPECT_EQ(box->scrollOffset, w + 50 - 100);
  box->setText("");
  EXPECT_EQ(box->scrollOffset, 0);
  EXPECT_EQ(box->caretX, 0);
  box->setText(box->getText());  // its own string
  EXPECT_STREQ(box->getText(), "");
}

// Keys reach the box only while it is the key control of the front window. They do not reach it
// before it is clicked, after another control is clicked, while another window is in front, or
// after focus() moves the key focus to a label.
TEST_F(InputboxTest, KeysNeedTheKeyFocus) {
  typeText("q");
  EXPECT_STREQ(box->getText(), "") << "never pressed: not the key control";
  EXPECT_EQ(caretLines(), 0);
  clickOn(box);
  EXPECT_EQ(caretLines(), 1);

  Button* other = new Button(window, 150, 10, 250, 35, "other", nullptr);
  clickOn(other);  // the box is no longer the top control of its window
  typeText("q");
  EXPECT_STREQ(box->getText(), "");
  EXPECT_EQ(caretLines(), 0);

  clickOn(box);
  Window* front = new Window("front");
  front->place(500, 100, 700, 300);
  typeText("q");
  EXPECT_STREQ(box->getText(), "") << "another window in front";
  // Deleting the front window gives the keys back to the box without another click.
  delete front;

  typeText("k");
  EXPECT_STREQ(box->getText(), "k");
  Label* label = new Label(window, 150, 50, "label");
  clickOn(label);  // the default press makes the label the key control
  clickOn(box);
  label->focus();
  typeText("z");
  EXPECT_STREQ(box->getText(), "k");
}

// With target set, edits are written through it into the caller's pointer, so mine must be read
// after each key. Deleting the window frees that string and sets mine to nullptr.
TEST_F(InputboxTest, RedirectedTargetIsEditedInPlace) {
  char* mine = static_cast<char*>(std::malloc(4));
  std::strcpy(mine, "abc");
  std::free(box->text.data);  // the box's own empty string is no longer reached
  box->text.target = &mine;
  clickOn(box);
  typeText("d");
  EXPECT_STREQ(mine, "abcd");
  typeKey(8);
  typeKey(8);
  EXPECT_STREQ(mine, "ab");
  delete window;  // releases the string the target holds
  window = nullptr;
  EXPECT_EQ(mine, nullptr);
}

}  // namespace
}  // namespace widget_tests
