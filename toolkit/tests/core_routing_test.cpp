// Event routing through the screen: capture, exclusive child, hover, keys.
#include "core_fixture.h"

using core_test::eventLog;
using core_test::Probe;
using core_test::ScreenTest;
using Log = std::vector<std::string>;

namespace {

// Before any screen exists, every mouse and key event returns false and no probe logs anything.
// setCapture and setKeyControl still store their argument, as the last two checks show, while the
// hovered control stays null.
TEST(RoutingBeforeStart, EventsYieldFalseAndReachNobody) {
  ASSERT_EQ(screen, nullptr);
  eventLog().clear();
  Probe lone(nullptr, "lone", 0, 0, 99, 99);
  setCapture(&lone);
  setKeyControl(&lone);
  EXPECT_FALSE(handleMouseEvent(0, 1, 5, 5));
  EXPECT_FALSE(handleMouseEvent(1, 0, 6, 6));
  EXPECT_FALSE(handleMouseEvent(2, 1, 5, 5));
  EXPECT_FALSE(handleKeyEvent(3, 'a'));
  EXPECT_FALSE(handleKeyEvent(4, 'a'));
  EXPECT_TRUE(eventLog().empty());
  EXPECT_EQ(hoveredControl, nullptr);
  EXPECT_EQ(capturedControl, &lone);
  EXPECT_EQ(keyControl, &lone);
}

// The fixture holds two sibling probes on the screen: a at (10,10)-(109,109) and b at
// (200,10)-(299,109). bInner is given corners relative to b. The log is cleared last, so nothing
// logged while the probes are built reaches a test.
class Routing : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    a = new Probe(screen, "a", 10, 10, 109, 109);
    b = new Probe(screen, "b", 200, 10, 299, 109);
    bInner = new Probe(b, "bInner", 10, 10, 29, 29);  // window (210, 20) - (229, 39)
    eventLog().clear();
  }
  Probe* a = nullptr;
  Probe* b = nullptr;
  Probe* bInner = nullptr;
};

// (500,500) lies outside a and b, so the screen itself is hit. The press returns false, logs
// nothing, and the screen becomes the key control.
TEST_F(Routing, PressOnTheBackgroundReachesTheScreenAndIsNotTaken) {
  EXPECT_FALSE(handleMouseEvent(0, 1, 500, 500));
  EXPECT_EQ(keyControl, screen);
  EXPECT_TRUE(eventLog().empty());
}

// (215,25) lies inside bInner's window rectangle and inside b, and the deepest control gets the
// press. A taken press returns true and moves the key control to that probe. A press with button 3
// on a is taken and logged the same way.
TEST_F(Routing, PressOnAControlReachesTheDeepestOneAndIsTaken) {
  EXPECT_TRUE(handleMouseEvent(0, 1, 215, 25));
  EXPECT_EQ(eventLog(), Log{"bInner:down 1"});
  EXPECT_EQ(keyControl, bInner);
  EXPECT_TRUE(handleMouseEvent(0, 3, 50, 50));
  EXPECT_EQ(eventLog().back(), "a:down 3");
}

// Unlike a press, a release that a control logs still returns false.
TEST_F(Routing, ReleaseGoesToTheControlUnderThePointer) {
  EXPECT_FALSE(handleMouseEvent(2, 1, 50, 50));
  EXPECT_EQ(eventLog(), Log{"a:up 1"});
}

// The first move over a logs enter, then move, and later moves over a log only move. Crossing to
// bInner logs a's exit before bInner's enter and move. Leaving every probe logs only the exit and
// makes the screen the hovered control.
TEST_F(Routing, HoverSendsExitEnterThenMove) {
  EXPECT_FALSE(handleMouseEvent(1, 0, 20, 20));
  EXPECT_EQ(eventLog(), (Log{"a:enter", "a:move 20,20"}));
  EXPECT_TRUE(a->hovered);
  eventLog().clear();
  handleMouseEvent(1, 0, 21, 20);
  EXPECT_EQ(eventLog(), Log{"a:move 21,20"});
  eventLog().clear();
  handleMouseEvent(1, 0, 220, 20);
  EXPECT_EQ(eventLog(), (Log{"a:exit", "bInner:enter", "bInner:move 220,20"}));
  EXPECT_FALSE(a->hovered);
  EXPECT_EQ(hoveredControl, bInner);
  eventLog().clear();
  handleMouseEvent(1, 0, 500, 500);
  EXPECT_EQ(eventLog(), Log{"bInner:exit"});
  EXPECT_EQ(hoveredControl, screen);
}

// With a captured, a press and a release at (220,20), which is over bInner, go only to a and both
// return false.
TEST_F(Routing, CaptureTakesPressesReleasesAndMoves) {
  setCapture(a);
  EXPECT_FALSE(handleMouseEvent(0, 2, 220, 20));
  EXPECT_FALSE(handleMouseEvent(2, 2, 220, 20));
  EXPECT_EQ(eventLog(), (Log{"a:down 2", "a:up 2"}));
  eventLog().clear();
  // The move is logged at a first and then routed by hover to bInner under the pointer.
  handleMouseEvent(1, 0, 220, 20);
  EXPECT_EQ(eventLog(), (Log{"a:move 220,20", "bInner:enter", "bInner:move 220,20"}));
  eventLog().clear();
  handleMouseEvent(1, 0, 30, 30);  // the captured control under the pointer gets the move twice
  EXPECT_EQ(eventLog(), (Log{"a:move 30,30", "bInner:exit", "a:enter", "a:move 30,30"}));
  // Passing nullptr clears the capture.
  setCapture(nullptr);
  EXPECT_EQ(capturedControl, nullptr);
}

// After b->makeExclusive(), a press on a logs nothing, returns false and does not move the key
// control to a. A press inside b still reaches its deepest control.
TEST_F(Routing, ExclusiveChildSwallowsPressesOutsideIt) {
  b->makeExclusive();
  EXPECT_FALSE(handleMouseEvent(0, 1, 50, 50));
  EXPECT_TRUE(eventLog().empty()) << "the press outside the modal child reaches nobody";
  EXPECT_NE(keyControl, a);
  EXPECT_TRUE(handleMouseEvent(0, 1, 215, 25));
  EXPECT_EQ(eventLog(), Log{"bInner:down 1"});
  eventLog().clear();
  // The modal child lies below a: still it, not a, gets the press.
  a->place(150, 0, 400, 200);
  // (250,80) is inside b but outside bInner's window (210,20)-(229,39), so b itself logs the
  // press.
  EXPECT_TRUE(handleMouseEvent(0, 1, 250, 80));
  EXPECT_EQ(eventLog(), Log{"b:down 1"});
}

// While b is exclusive, a move at (50,50), which is over a, hovers b, and a release there reaches
// b. Moves and releases are routed from the exclusive child rather than from the screen.
TEST_F(Routing, ExclusiveChildIsTheRootForMovesAndReleases) {
  b->makeExclusive();
  handleMouseEvent(1, 0, 50, 50);
  EXPECT_EQ(hoveredControl, b);
  eventLog().clear();
  handleMouseEvent(2, 1, 50, 50);
  EXPECT_EQ(eventLog(), Log{"b:up 1"});
}

// Key events return false even when delivered. The keydown for 0xE9 logs 233 and 105, and the
// keyup for 'q' logs 113 twice. Once a's window covers bInner's, neither key type 3 nor type 7
// logs anything.
TEST_F(Routing, KeysReachTheFocusedKeyControlOnly) {
  handleMouseEvent(0, 1, 215, 25);  // bInner becomes the key control
  eventLog().clear();
  EXPECT_FALSE(handleKeyEvent(3, 0xE9));
  EXPECT_FALSE(handleKeyEvent(4, 'q'));
  EXPECT_EQ(eventLog(), (Log{"bInner:keydown 233 105", "bInner:keyup 113 113"}));
  eventLog().clear();
  a->focus();  // the key control's window is now covered
  eventLog().clear();
  EXPECT_FALSE(handleKeyEvent(3, 'x'));
  EXPECT_FALSE(handleKeyEvent(7, 'x'));
  EXPECT_TRUE(eventLog().empty());
}

// Event types 5 and -1 are not routed: each returns false and nothing is logged.
TEST_F(Routing, OtherEventTypesAreIgnored) {
  EXPECT_FALSE(handleMouseEvent(5, 1, 50, 50));
  EXPECT_FALSE(handleMouseEvent(-1, 1, 50, 50));
  EXPECT_TRUE(eventLog().empty());
}

// The control deletes itself inside onMouseEnter. The rest of the move must not touch it, and the
// hovered control ends as null rather than as the freed pointer.
TEST_F(Routing, AControlDeletedOnEnterIsNotMovedAfterwards) {
  struct SelfDeleting : Control {
    using Control::Control;
    void onMouseEnter() override { delete this; }
  };
  SelfDeleting* c = new SelfDeleting(screen);
  c->place(400, 400, 450, 450);
  EXPECT_FALSE(handleMouseEvent(1, 0, 420, 420));
  EXPECT_EQ(hoveredControl, nullptr);
}

// ---- context menu of the default mouse behaviour ----

class ContextMenu : public Routing {
 protected:
  void SetUp() override {
    Routing::SetUp();
    menu.addItem("Quit", nullptr, nullptr);
    // The menu is attached to the screen for the test and detached again in TearDown, after being
    // hidden.
    screen->popupMenu = &menu;
    renderZintu(300, 200, 0.0f);  // the pointer position menus open at
  }
  void TearDown() override {
    menu.hide();
    screen->popupMenu = nullptr;
    Routing::TearDown();
  }
  // The menu counts as shown when its panel's parent is the screen itself.
  bool shown() { return menu.panel->parent == screen; }
  PopupMenu menu;
};

// A right press on the background records its pixel in rightPressX and rightPressY and shows
// nothing yet. The right release on that same pixel opens the menu at the position given to the
// last render, (300,200), not at the click. The panel becomes the screen's last child.
TEST_F(ContextMenu, RightClickOnOnePixelOpensTheMenuAtThePointer) {
  EXPECT_FALSE(handleMouseEvent(0, 3, 500, 500));
  EXPECT_EQ(screen->rightPressX, 500);
  EXPECT_EQ(screen->rightPressY, 500);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(handleMouseEvent(2, 3, 500, 500));
  ASSERT_TRUE(shown());
  EXPECT_EQ(menu.panel->left, 300);
  EXPECT_EQ(menu.panel->top, 200);
  EXPECT_EQ(screen->lastChild, menu.panel);
}

// The menu opens only on a button-3 release at the exact right-press pixel. A release one pixel
// off at (501,500), a left release, or a release at a pixel with no right press each leave it
// hidden.
TEST_F(ContextMenu, ReleaseElsewhereOrWithAnotherButtonOpensNothing) {
  handleMouseEvent(0, 3, 500, 500);
  handleMouseEvent(2, 3, 501, 500);
  EXPECT_FALSE(shown());
  handleMouseEvent(0, 3, 500, 500);
  handleMouseEvent(2, 1, 500, 500);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(handleMouseEvent(2, 3, 600, 600)) << "no right press at this pixel";
  EXPECT_FALSE(shown());
}

// An open menu closes on a left or right press away from it, while a middle press at the same spot
// leaves it open.
TEST_F(ContextMenu, LeftOrRightPressClosesTheOpenMenu) {
  for (int button : {1, 3}) {
    menu.show(10, 10);
    ASSERT_TRUE(shown());
    handleMouseEvent(0, button, 600, 500);
    EXPECT_FALSE(shown()) << "button " << button;
  }
  menu.show(10, 10);
  handleMouseEvent(0, 2, 600, 500);
  EXPECT_TRUE(shown()) << "the middle button leaves it open";
}

// ---- screen ----

TEST_F(Routing, ScreenCoversTheViewportAndResizeZintuFollowsIt) {
  // Screen edges are inclusive, so right is width minus one (800 gives 799). After the viewport
  // changes to 1024x768, resizeZintu updates all four values. The counting resize action stays at
  // 0 and needsLayout stays false.
  EXPECT_EQ(screen->right, 799);
  EXPECT_EQ(screen->bottom, 599);
  EXPECT_EQ(screen->width, 800);
  EXPECT_EQ(screen->height, 600);
  int resized = 0;
  screen->resizeAction = new core_test::CountingAction(&resized);
  screen->needsLayout = false;
  glViewport(0, 0, 1024, 768);
  resizeZintu();
  EXPECT_EQ(screen->right, 1023);
  EXPECT_EQ(screen->bottom, 767);
  EXPECT_EQ(screen->width, 1024);
  EXPECT_EQ(screen->height, 768);
  EXPECT_EQ(resized, 0);
  EXPECT_FALSE(screen->needsLayout);
  EXPECT_EQ(a->getScreen(), screen);
}

// Constructing a second screen leaves the current one in place. makeCurrent switches to it and
// returns the previous screen. Deleting the current screen sets it to null, after which events
// return false.
TEST_F(Routing, MakeCurrentSwapsScreensAndDeletionClearsTheCurrentOne) {
  Screen* first = screen;
  Screen* second = new Screen();
  EXPECT_EQ(screen, first);
  EXPECT_EQ(second->makeCurrent(), first);
  EXPECT_EQ(screen, second);
  delete second;
  EXPECT_EQ(screen, nullptr);
  EXPECT_FALSE(handleMouseEvent(0, 1, 1, 1));
  screen = first;  // for the fixture's clean-up
}

}  // namespace
