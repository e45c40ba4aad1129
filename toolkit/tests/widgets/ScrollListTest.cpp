// Scrollbox and Listbox: content size and scroll limits, wheel and bar drags,
// thumbs, and the list's selection rules.

#include "WidgetFixture.h"

#include <string>

namespace widget_tests {
namespace {

// Tests scroll boxes and list boxes placed in a fresh window, with helpers that fill a list with
// numbered entries and find the vertical thumb among a control's fills. Tests drive the pointer
// with press, release, click and moveTo; buttons 6 and 7 act as wheel steps down and up. They
// check scroll limits, thumb places, drag modes, capture and the order of actions kept in an
// ActionLog. Several tests let an action delete the entry, the list or the window in the middle of
// an event, then check that capture is cleared and that later clicks still reach the screen.
class ScrollListTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    window = new Window("files");
    window->place(100, 100, 500, 500);  // client origin (102, 122)
  }
  Listbox* makeList(int entries) {
    Listbox* list = new Listbox(window, 5, 5, 200, 240);  // 196 by 236
    for (int i = 0; i < entries; ++i) list->addItem(("entry " + std::to_string(i)).c_str());
    return list;
  }
  // The vertical thumb: the fill right of the bar's edge line.
  static bool findThumb(const std::vector<Fill>& fills, const Rect& r, Fill& thumb) {
    for (const Fill& f : fills)
      if (f.quad && near(f.x1, r.x2 - 9) && near(f.x2, r.x2 - 2)) {
        thumb = f;
        return true;
      }
    return false;
  }
  Window* window = nullptr;
  ActionLog log;
};

TEST_F(ScrollListTest, NewScrollboxHasNoScrolling) {
  Scrollbox* box = new Scrollbox(window, 5, 5, 100, 100);
  EXPECT_FLOAT_EQ(box->contentWidth, 1.0f);
  EXPECT_FLOAT_EQ(box->contentHeight, 1.0f);
  EXPECT_LE(box->maxScrollX, 0.0f);
  EXPECT_LE(box->maxScrollY, 0.0f);
  EXPECT_EQ(box->paddingLeft, 2);
  EXPECT_EQ(box->paddingTop, 2);
  EXPECT_EQ(box->paddingRight, 14);
  EXPECT_EQ(box->paddingBottom, 16);
  Fill thumb{};
  // Content of 1 by 1 never exceeds the box, so no vertical thumb is drawn.
  EXPECT_FALSE(findThumb(fillsBy(box), boundsOf(box), thumb));
}

TEST_F(ScrollListTest, TwentyEntriesScrollByTwentyPerWheelStepWithinLimits) {
  Listbox* list = makeList(20);
  // Entry i spans 21 * i to 21 * i + 20, so twenty entries end at 19 * 21 + 20 = 419.
  EXPECT_FLOAT_EQ(list->contentHeight, 419.0f);
  // The list is 236 rows tall, so y2 - y1 is 235; minus the bottom padding of 16 that leaves 219
  // visible rows, and the limit is 419 - 219 = 200.
  EXPECT_FLOAT_EQ(list->maxScrollY, 419.0f - (235 - 16));
  EXPECT_LE(list->maxScrollX, 0.0f);
  list->scrollAction = new RecordingAction(&log, "scroll");
  const Rect r = boundsOf(list);
  Fill thumb{};
  ASSERT_TRUE(findThumb(fillsBy(list), r, thumb));
  // At scroll 0 the thumb starts three pixels below the list's top edge.
  EXPECT_FLOAT_EQ(thumb.y1, static_cast<float>(r.y1 + 3));

  // A wheel step over an entry is handled by the list, not the entry, and scrolls by 20.
  press(r.cx(), r.cy(), 6);  // over an entry: passed on to the list
  release(r.cx(), r.cy(), 6);
  EXPECT_FLOAT_EQ(list->scrollY, 20.0f);
  EXPECT_EQ(log.entries.size(), 1u);
  ListboxItem* first = list->getItem(0u);
  EXPECT_EQ(first->offsetY, 20);
  // Children move up by scrollY: the top padding of 2 minus the scroll of 20.
  EXPECT_EQ(boundsOf(first).y1, r.y1 + 2 - 20);
  // Twenty more steps would reach 420, but the scroll stops at the limit of 200.
  for (int i = 0; i < 20; ++i) click(r.cx(), r.cy(), 6);
  EXPECT_FLOAT_EQ(list->scrollY, list->maxScrollY);
  ASSERT_TRUE(findThumb(fillsBy(list), r, thumb));
  EXPECT_FLOAT_EQ(thumb.y1, static_cast<float>(r.y2 - 24 + 1 + 2));
  const size_t runs = log.entries.size();
  click(r.cx(), r.cy(), 6);
  EXPECT_EQ(log.entries.size(), runs) << "no scroll beyond the end, no action";
  // Thirty upward steps would go to -580; the scroll stops at 0.
  for (int i = 0; i < 30; ++i) click(r.cx(), r.cy(), 7);
  EXPECT_FLOAT_EQ(list->scrollY, 0.0f);
  // The first entry stays selected because addItem selected it; wheel steps never change the
  // selection.
  EXPECT_EQ(list->selected, first) << "the wheel selects nothing";
}

TEST_F(ScrollListTest, DraggingTheVerticalBarPutsTheThumbUnderThePointer) {
  Listbox* list = makeList(20);
  const Rect r = boundsOf(list);
  // Six pixels left of the right edge lies inside the vertical bar, so the press starts a bar drag
  // rather than selecting an entry.
  const int barX = r.x2 - 6;
  press(barX, r.y1 + 6);
  // Drag mode 1 is the vertical bar; the horizontal bar uses mode 2.
  EXPECT_EQ(list->dragMode, 1);
  EXPECT_EQ(capturedControl, list);
  EXPECT_FLOAT_EQ(list->scrollY, 0.0f);
  // The bar's travel is the box height less 24; for this list, 235 - 24 = 211.
  const int travel = r.y2 - r.y1 - 24;
  moveTo(barX + 100, r.y1 + 6 + travel / 2);  // the capture follows off the bar too
  // Halfway down the travel is pixel 105, giving 105 * 200 / 211, about 99.5.
  EXPECT_NEAR(list->scrollY, (travel / 2) * list->maxScrollY / travel, 1e-3);
  // Moving past either end clamps the scroll to 0 or to the limit.
  moveTo(barX, r.y2 + 100);
  EXPECT_FLOAT_EQ(list->scrollY, list->maxScrollY);
  moveTo(barX, r.y1 - 100);
  EXPECT_FLOAT_EQ(list->scrollY, 0.0f);
  release(barX, r.y1 - 100, 3);  // any button ends the drag
  EXPECT_EQ(list->dragMode, 0);
  EXPECT_EQ(capturedControl, nullptr);
}

TEST_F(ScrollListTest, HorizontalBarOnlyForWideContent) {
  Scrollbox* box = new Scrollbox(window, 5, 5, 200, 200);
  Label* wide = new Label(box, 0, 0, "a label much wider than the box it is put in");
  // Layout measures the label, so the wide content gives a positive horizontal limit while the
  // height stays within the box.
  box->layout();
  ASSERT_GT(box->maxScrollX, 0.0f);
  EXPECT_LE(box->maxScrollY, 0.0f);
  const Rect r = boundsOf(box);
  auto hThumbX = [this, box, &r] {
    for (const Fill& f : fillsBy(box))
      if (f.quad && near(f.y1, r.y2 - 10) && near(f.y2, r.y2 - 3)) return f.x1;
    return -1.0f;
  };
  EXPECT_FLOAT_EQ(hThumbX(), static_cast<float>(r.x1 + 3 + 1));
  box->scrollX = 0.001f;
  // A scroll of a thousandth of a pixel leaves the thumb on the same pixel.
  EXPECT_FLOAT_EQ(hThumbX(), static_cast<float>(r.x1 + 3 + 1));
  // The wheel over the horizontal bar scrolls sideways; over the body it
  // does nothing here.
  click(r.cx(), r.cy(), 6);
  EXPECT_FLOAT_EQ(box->scrollY, 0.0f);
  box->scrollX = 0.0f;
  // Five pixels above the bottom edge is the horizontal bar, where a wheel step scrolls sideways
  // by 20.
  click(r.cx(), r.y2 - 5, 6);
  EXPECT_FLOAT_EQ(box->scrollX, 20.0f);
  EXPECT_EQ(wide->offsetX, 20);
  // A press near the bar's left end starts a horizontal drag and puts the scroll at its start.
  press(r.x1 + 6, r.y2 - 5);
  EXPECT_EQ(box->dragMode, 2);
  EXPECT_FLOAT_EQ(box->scrollX, 0.0f);
  release(r.x1 + 6, r.y2 - 5);
}

TEST_F(ScrollListTest, SmallerContentResetsTheScrollPosition) {
  Listbox* list = makeList(20);
  list->scrollAction = new RecordingAction(&log, "scroll");
  list->scrollY = 100.0f;
  // Content smaller than the box leaves nothing to scroll, so scrollY drops to 0 and the scroll
  // action runs once.
  list->setScrollingBounds(10.0f, 10.0f);
  EXPECT_FLOAT_EQ(list->scrollY, 0.0f);
  EXPECT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(list->getItem(3u)->offsetY, 0);
  // Sizes of zero or less are raised to 1 by 1, which equals the current size, so nothing changes
  // and no action runs.
  list->setScrollingBounds(-5.0f, 0.0f);
  EXPECT_FLOAT_EQ(list->contentWidth, 1.0f);
  EXPECT_FLOAT_EQ(list->contentHeight, 1.0f);
  EXPECT_EQ(log.entries.size(), 1u) << "no change, no action";
}

// A box of 24 pixels or less has bars without travel; dragging them used to
// divide by zero.
TEST_F(ScrollListTest, TinyBoxBarsJumpToTheirEnds) {
  for (int size : {20, 24}) {
    // A box 20 or 24 pixels square has a travel of zero or less: 23 - 24 = -1 for the larger one.
    Scrollbox* box = new Scrollbox(window, 250, 5, 250 + size - 1, 5 + size - 1);
    new Label(box, 0, 0, "wide and tall content");
    new Label(box, 0, 40, "more");
    box->layout();
    ASSERT_GT(box->maxScrollY, 0.0f);
    const Rect r = boundsOf(box);
    press(r.x2 - 2, r.y1 + 1);
    EXPECT_EQ(box->dragMode, 1);
    EXPECT_FLOAT_EQ(box->scrollY, 0.0f);
    // With no travel, any move below the press sends the scroll straight to the limit.
    moveTo(r.x2 - 2, r.y1 + 9);
    EXPECT_FLOAT_EQ(box->scrollY, box->maxScrollY);
    release(r.x2 - 2, r.y1 + 9);
    EXPECT_FALSE(fillsBy(box).empty());
    // Deleting the box detaches it from the window, so the next size is tested on its own.
    delete box;
  }
}

TEST_F(ScrollListTest, AddedEntriesAreIndexedAndTheFirstIsSelectedSilently) {
  Listbox* list = new Listbox(window, 5, 5, 200, 240);
  list->changeAction = new RecordingAction(&log, "change");
  EXPECT_EQ(list->selected, nullptr);
  list->addItem("a");
  list->addItem("b");
  ListboxItem* a = list->getItem(0u);
  ListboxItem* b = list->getItem(1u);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(a->text, "a");
  EXPECT_EQ(b->index, 1);
  // Entries are 20 rows tall and start every 21 rows.
  EXPECT_EQ(b->top, 21);
  EXPECT_EQ(b->bottom, 41);
  // The preferred width is the text width plus 16.
  EXPECT_EQ(a->preferredWidth, textWidth("a") + 16);
  // The first added entry is selected without running the change action.
  EXPECT_EQ(list->selected, a);
  EXPECT_TRUE(log.entries.empty());
  b->selectAction = new RecordingAction(&log, "select b");
  list->selectItem(1u);
  EXPECT_EQ(list->selected, b);
  // The entry's select action runs before the list's change action, each with its own control as
  // sender.
  EXPECT_EQ(log.entries, (std::vector<std::string>{"select b", "change"}));
  EXPECT_EQ(log.senders[0], b);
  EXPECT_EQ(log.senders[1], list);
  // Selecting the already selected entry, a null entry or an index out of range changes nothing
  // and runs nothing.
  list->selectItem(1u);
  list->selectItem(static_cast<ListboxItem*>(nullptr));
  list->selectItem(7u);
  EXPECT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(list->findItem("b"), b);
  // The text must match exactly, so "A" does not find "a".
  EXPECT_EQ(list->findItem("A"), nullptr);
  EXPECT_EQ(list->getItem(2u), nullptr);
}

TEST_F(ScrollListTest, RemovingTheSelectedEntryMovesTheSelection) {
  Listbox* list = makeList(3);
  ListboxItem* e1 = list->getItem(1u);
  ListboxItem* e2 = list->getItem(2u);
  list->selectItem(e2);
  // Removing the selected last entry passes the selection to the entry before it.
  list->removeItem(e2);  // the last: the one before takes over
  EXPECT_EQ(list->selected, e1);
  list->selectItem(0u);
  // Removing a selected first entry passes the selection to the next entry.
  list->removeItem(list->getItem(0u));  // a first entry: the next takes over
  EXPECT_EQ(list->selected, e1);
  list->removeItem(e1);
  EXPECT_EQ(list->selected, nullptr);
  // Removing null is ignored; the list is already empty.
  list->removeItem(nullptr);
  EXPECT_EQ(list->firstChild, nullptr);
}

TEST_F(ScrollListTest, ClearingAListLeavesNoStaleSelection) {
  Listbox* list = makeList(3);
  ASSERT_NE(list->selected, nullptr);
  // Removing all children must also clear the selection; the frame drawn next then runs on the
  // empty list.
  list->removeAllChildren();
  EXPECT_EQ(list->selected, nullptr);
  renderFrame();
}

TEST_F(ScrollListTest, ClickSelectsAndRaisesTheWindowInOnePress) {
  Listbox* list = makeList(5);
  list->changeAction = new RecordingAction(&log, "change");
  Window* front = new Window("front");
  // The front window lies over part of the list but not over entry 3, so the press reaches that
  // entry.
  front->place(120, 120, 180, 180);  // covers part of the list, not entry 3
  ListboxItem* third = list->getItem(3u);
  const Rect r = boundsOf(third);
  press(r.x2 - 10, r.cy());
  EXPECT_EQ(list->selected, third);
  // The same press that selects also brings the list's window in front of the front window and the
  // list to the top of its window.
  EXPECT_EQ(screen->lastChild, window);
  EXPECT_EQ(window->lastChild, list);
  // Keyboard focus goes to the pressed entry.
  EXPECT_EQ(keyControl, third);
  EXPECT_EQ(log.entries.size(), 1u);
  release(r.x2 - 10, r.cy());
  click(r.x2 - 10, r.cy());
  EXPECT_EQ(log.entries.size(), 1u) << "re-selecting runs nothing";
  EXPECT_EQ(list->getItem(3u), third) << "the order never changes";
}

TEST_F(ScrollListTest, SelectedEntryShowsInnerFrameOnlyInTheFocusedList) {
  Listbox* list = makeList(2);
  auto innerFrame = [this, list] {
    int lines = 0;
    for (const auto& p : drawnBy(list->selected))
      if (p.kind == testing_support::PrimitiveKind::Line && colorOf(p.vertices[0]) == Rgba{80, 94, 95, 255}) ++lines;
    return lines;
  };
  EXPECT_GT(innerFrame(), 0);
  // A newly added control becomes the window's top control, so the list loses focus and the frame
  // goes away.
  new Button(window, 250, 5, 300, 30, "other", nullptr);  // now the top control of the window
  EXPECT_EQ(innerFrame(), 0);
  const std::vector<Fill> fills = fillsBy(list->selected);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills[0].color, (Rgba{190, 204, 205, 255})) << "still filled";
}

// Pressing an entry selects it, and the entry's select action or the list's
// change action may delete the entry, the list or the whole window; the press
// must not touch what is gone, and the next click on the background must still
// reach it.
TEST_F(ScrollListTest, ActionsDeletingWhatWasPressedLeaveNothingBehind) {
  enum class Victim { Entry, List, Window };
  // Covers every mix of action and victim: the change action or the entry's select action,
  // deleting the entry, the list or the window.
  for (bool fromSelectAction : {false, true}) {
    for (Victim victim : {Victim::Entry, Victim::List, Victim::Window}) {
      SCOPED_TRACE(std::string(fromSelectAction ? "select" : "change") + " action, victim " +
                   std::to_string(static_cast<int>(victim)));
      // A deleted window leaves the fixture pointer null, so a new window is made for the next
      // case.
      if (!window) {
        window = new Window("files");
        window->place(100, 100, 500, 500);
      }
      Listbox* list = makeList(3);
      ListboxItem* pressed = list->getItem(1u);
      int clicks = 0;
      int changes = 0;
      // Counts whether the pressed entry's click still runs after the press deleted something.
      pressed->clickAction = new FunctionAction([&clicks](Control*) { ++clicks; });
      // Deleting the list deletes this action too: nothing captured is read
      // after a delete.
      Action* deleter = new FunctionAction([this, victim, list, pressed](Control*) {
        switch (victim) {
          case Victim::Entry:
            list->removeItem(pressed);
            return;
          case Victim::List:
            delete list;
            return;
          case Victim::Window: {
            Window* gone = window;
            // The fixture pointer is cleared before the delete so that nothing later uses the
            // deleted window.
            window = nullptr;
            delete gone;
            return;
          }
        }
      });
      if (fromSelectAction) {
        pressed->selectAction = deleter;
        list->changeAction = new FunctionAction([&changes](Control*) { ++changes; });
      } else {
        list->changeAction = deleter;
      }
      clickOn(pressed);
      EXPECT_EQ(clicks, 0) << "the deleted entry ran its click";
      if (fromSelectAction) {
        // The change action runs only when the list survives, which happens only if the entry
        // alone was removed.
        EXPECT_EQ(changes, victim == Victim::Entry ? 1 : 0);
      }
      EXPECT_EQ(capturedControl, nullptr);
      renderFrame();
      int backgroundClicks = 0;
      // A temporary click action on the screen shows whether the background gets clicks again; it
      // is deleted afterwards.
      screen->clickAction = new FunctionAction([&backgroundClicks](Control*) { ++backgroundClicks; });
      click(700, 550);
      EXPECT_EQ(backgroundClicks, 1) << "the background no longer gets the mouse";
      delete screen->clickAction;
      screen->clickAction = nullptr;
      // Only removing the entry leaves the list alive; deleting it keeps the next case's list,
      // made at the same place, on its own.
      if (victim == Victim::Entry) delete list;
    }
  }
}

// Selecting from code: the entry's select action may delete the list.
TEST_F(ScrollListTest, SelectActionDeletingTheListEndsTheSelection) {
  Listbox* list = makeList(3);
  int changes = 0;
  list->changeAction = new FunctionAction([&changes](Control*) { ++changes; });
  // The select action deletes the list, and with it the list's change action.
  list->getItem(2u)->selectAction = new FunctionAction([list](Control*) { delete list; });
  list->selectItem(2u);
  // The change action never runs because the list is gone before it is reached.
  EXPECT_EQ(changes, 0);
  // The deleted list is detached, leaving the window without children.
  EXPECT_EQ(window->firstChild, nullptr);
}

}  // namespace
}  // namespace widget_tests
