// Checkbox, Radiobutton and RadioControl: drawing geometry, clicks, setState
// and group selection with the order of the actions.

#include "WidgetFixture.h"

namespace widget_tests {
namespace {

using testing_support::PrimitiveKind;

// Tests checkboxes, radio buttons and radio groups placed in a fresh window, driving them by
// clicks, pointer moves and setState, and recording actions in a shared log. Drawing checks read
// the quads and triangles each control fills. The derived group fixture adds five grouped buttons
// with their own change actions and a group change action, so the order of entries shows which
// actions ran and in what order.
class ToggleTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    window = new Window("settings");
    window->place(100, 100, 400, 400);  // client origin (102, 122)
  }
  Window* window = nullptr;
  ActionLog log;
};

TEST_F(ToggleTest, CheckboxDrawsBoxBelowTopAndCaptionRightOfIt) {
  Checkbox* box = new Checkbox(window, 10, 100, 180, 125, "Lights");
  const Rect r = boundsOf(box);
  const std::vector<Fill> quads = fillsBy(box);
  ASSERT_GE(quads.size(), 2u);
  // fillRect (x1, y1 + 6, x1 + 13, y2 - 6) puts its quad one pixel right.
  EXPECT_FLOAT_EQ(quads[0].x1, static_cast<float>(r.x1 + 1));
  EXPECT_FLOAT_EQ(quads[0].y1, static_cast<float>(r.y1 + 6));
  EXPECT_FLOAT_EQ(quads[0].x2, static_cast<float>(r.x1 + 14));
  EXPECT_FLOAT_EQ(quads[0].y2, static_cast<float>(r.y2 - 6));
  // The 26-pixel-tall control leaves a box of 26 - 12 = 14 rows.
  EXPECT_EQ(r.y2 - 6 - (r.y1 + 6) + 1, 14);
  // The second quad is the first caption glyph, 16 pixels right of the control's left edge.
  EXPECT_FLOAT_EQ(quads[1].x1, static_cast<float>(r.x1 + 16)) << "caption start";
}

TEST_F(ToggleTest, CheckedBoxDrawsItsMark) {
  Checkbox* box = new Checkbox(window, 10, 100, 180, 125, "Lights");
  // The X is filled in the outline colour; nothing else fills in it.
  auto markParts = [this, box] {
    int n = 0;
    for (const Fill& f : fillsBy(box))
      if (f.color == Rgba{170, 184, 185, 255}) ++n;
    return n;
  };
  EXPECT_EQ(markParts(), 0);
  // Checking adds the fills of the mark drawn in the outline colour.
  box->state.set(true);
  EXPECT_GE(markParts(), 2) << "two quadrilaterals form the X";
}

TEST_F(ToggleTest, TwoClicksToggleTwiceEachRunningChangeActionAfterTheValue) {
  Checkbox* box = new Checkbox(window, 10, 100, 180, 125, "Lights");
  std::vector<bool> seen;
  // The action reads the state as it runs, so the recorded values show the state was already
  // changed before the action.
  box->changeAction = new FunctionAction([&seen, box](Control* sender) {
    EXPECT_EQ(sender, box);
    seen.push_back(box->state.get());
  });
  clickOn(box);
  EXPECT_TRUE(box->state.get());
  EXPECT_EQ(capturedControl, nullptr);
  clickOn(box);
  EXPECT_FALSE(box->state.get());
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, ReleaseOffTheBoxChangesNothing) {
  Checkbox* box = new Checkbox(window, 10, 100, 180, 125, "Lights");
  box->changeAction = new RecordingAction(&log, "change");
  const Rect r = boundsOf(box);
  press(r.cx(), r.cy());
  EXPECT_EQ(capturedControl, box);
  // Moving off the box before the release cancels the click: the state, the action and the pressed
  // flag stay unchanged.
  moveTo(r.cx(), r.y2 + 40);
  release(r.cx(), r.y2 + 40);
  EXPECT_FALSE(box->state.get());
  EXPECT_TRUE(log.entries.empty());
  EXPECT_EQ(capturedControl, nullptr);
  EXPECT_FALSE(box->pressed);
}

TEST_F(ToggleTest, SetStateRunsActionsOnlyOnChange) {
  Checkbox* box = new Checkbox(window, 10, 100, 180, 125, "Lights");
  box->state.setAction = new RecordingAction(&log, "set");
  box->changeAction = new RecordingAction(&log, "change");
  // The state is already false, so neither action runs.
  box->setState(false);
  EXPECT_TRUE(log.entries.empty());
  box->setState(true);
  // A change runs the state's set action and then the change action.
  EXPECT_EQ(log.entries, (std::vector<std::string>{"set", "change"}));
  EXPECT_TRUE(box->state.get());
  box->setState(true);
  EXPECT_EQ(log.entries.size(), 2u);
}

TEST_F(ToggleTest, HoverAndPressFollowThePointer) {
  Checkbox* box = new Checkbox(window, 10, 100, 180, 125, "Lights");
  const Rect r = boundsOf(box);
  moveTo(r.cx(), r.cy());
  EXPECT_TRUE(box->mouseOver);
  // Both flags follow the pointer onto and off the control.
  EXPECT_TRUE(box->hovered);
  moveTo(r.cx(), r.y2 + 40);
  EXPECT_FALSE(box->mouseOver);
  EXPECT_FALSE(box->hovered);
}

// Groups five buttons, one every 27 pixels, tagged 0 to 4, each with its own recorded change
// action.
class RadioGroupTest : public ToggleTest {
 protected:
  void SetUp() override {
    ToggleTest::SetUp();
    group = new RadioControl(window);
    group->changeAction = new RecordingAction(&log, "group");
    for (int i = 0; i < 5; ++i) {
      buttons[i] = new Radiobutton(window, 10, 10 + 27 * i, 180, 35 + 27 * i, "mode");
      buttons[i]->tag = i;
      buttons[i]->changeAction = new RecordingAction(&log, "button " + std::to_string(i));
      group->addItem(buttons[i]);
    }
  }
  RadioControl* group = nullptr;
  Radiobutton* buttons[5] = {};
};

TEST_F(RadioGroupTest, ClickSelectsAndRunsButtonThenGroupAction) {
  clickOn(buttons[2]);
  EXPECT_EQ(group->selected, buttons[2]);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"button 2", "group"}));
  EXPECT_EQ(log.senders[0], buttons[2]);
  EXPECT_EQ(log.senders[1], group);
  // A grouped button keeps its own state false; the group's selected marks the choice.
  EXPECT_FALSE(buttons[2]->state.get()) << "a grouped button's own state is not used";
  clickOn(buttons[2]);
  // Clicking the selected button again runs the button's and the group's actions once more.
  EXPECT_EQ(log.entries.size(), 4u) << "clicking the selected button runs both again";
}

TEST_F(RadioGroupTest, OnlyTheSelectedButtonDrawsItsDot) {
  auto triangles = [this](Radiobutton* b) {
    int n = 0;
    for (const Fill& f : fillsBy(b))
      if (!f.quad) ++n;
    return n;
  };
  // An unselected button draws a circle of 12 triangles; the selected one adds a dot of 12 more.
  EXPECT_EQ(triangles(buttons[1]), 12);
  group->selected = buttons[1];  // direct preselection runs nothing
  EXPECT_TRUE(log.entries.empty());
  EXPECT_EQ(triangles(buttons[1]), 24);
  EXPECT_EQ(triangles(buttons[0]), 12);
}

TEST_F(RadioGroupTest, SetStateRunsButtonAndGroupActionsWithoutSelecting) {
  // setState runs both actions, but the group's selection stays null.
  buttons[3]->setState(true);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"button 3", "group"}));
  EXPECT_EQ(group->selected, nullptr);
}

// A button's action may delete the window holding the button and its group,
// by a click or from code; the group's action then has nothing left to run on.
TEST_F(RadioGroupTest, ButtonActionDeletingTheWindowSkipsTheGroupAction) {
  for (bool byClick : {true, false}) {
    SCOPED_TRACE(byClick ? "click" : "setState");
    // SetUp makes a new window, group and buttons when the previous case deleted the window.
    if (!window) SetUp();  // a fresh window, group and buttons
    log.entries.clear();
    Radiobutton* b = buttons[2];
    // The recorded action is deleted first, so only the deleting action runs for this button.
    delete b->changeAction;
    b->changeAction = new FunctionAction([this](Control*) {
      Window* gone = window;  // this action goes with the window
      window = nullptr;
      delete gone;
    });
    if (byClick) {
      clickOn(b);
    } else {
      b->setState(true);
    }
    EXPECT_EQ(window, nullptr);
    // The log stays empty: the recording action was replaced and the deleted group never ran its
    // action.
    EXPECT_TRUE(log.entries.empty()) << "the deleted group ran its action";
    EXPECT_EQ(capturedControl, nullptr);
    renderFrame();
  }
}

TEST_F(ToggleTest, UngroupedRadiobuttonActsAsCheckboxWithCaptionFurtherLeft) {
  Radiobutton* lone = new Radiobutton(window, 10, 10, 180, 35, "alone");
  Radiobutton* grouped = new Radiobutton(window, 10, 50, 180, 75, "grouped");
  RadioControl* group = new RadioControl(window);
  group->addItem(grouped);
  auto firstGlyphX = [this](Radiobutton* b, bool boxed) {
    int quads = 0;
    for (const Fill& f : fillsBy(b)) {
      if (!f.quad) continue;
      // An ungrouped button draws a box as its first quad, so its first glyph is the second quad;
      // a grouped button draws its circle as triangles, so its first quad is a glyph.
      if (++quads == (boxed ? 2 : 1)) return f.x1;
    }
    return -1.0f;
  };
  EXPECT_FLOAT_EQ(firstGlyphX(lone, true) - boundsOf(lone).x1, 16.0f);
  // The ungrouped caption starts at 16 pixels and the grouped one at 18.
  EXPECT_FLOAT_EQ(firstGlyphX(grouped, false) - boundsOf(grouped).x1, 18.0f);
  clickOn(lone);
  // With no group, each click toggles the button's own state, as for a checkbox.
  EXPECT_TRUE(lone->state.get());
  clickOn(lone);
  EXPECT_FALSE(lone->state.get());
}

}  // namespace
}  // namespace widget_tests
