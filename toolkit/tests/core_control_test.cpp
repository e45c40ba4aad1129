// Control: tree links, geometry, hit testing, z-order and focus, destruction.
#include <climits>
#include <cctype>
#include <cstring>
#include <ostream>
#include <string>

#include "core_fixture.h"

using core_test::CountingAction;
using core_test::eventLog;
using core_test::Probe;

namespace {

struct Rect {
  int x1, y1, x2, y2;
};

Rect boundsOf(Control& c) {
  Rect r;
  c.getBounds(r.x1, r.y1, r.x2, r.y2);
  return r;
}

// ---- place, move, resize ----

struct PlaceCase {
  const char* what;
  int minW, minH, maxW, maxH;
  Rect in;
  Rect out;
};

// A test name from a description: letters and digits only.
std::string testName(const char* what) {
  std::string name;
  for (const char* c = what; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }

class PlaceLimits : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceLimits, KeepsTheTopLeftAndClampsTheSize) {
  const PlaceCase& c = GetParam();
  Control control(nullptr);
  control.minWidth = c.minW;
  control.minHeight = c.minH;
  control.maxWidth = c.maxW;
  control.maxHeight = c.maxH;
  control.place(c.in.x1, c.in.y1, c.in.x2, c.in.y2);
  EXPECT_EQ(control.left, c.out.x1);
  EXPECT_EQ(control.top, c.out.y1);
  EXPECT_EQ(control.right, c.out.x2);
  EXPECT_EQ(control.bottom, c.out.y2);
}

INSTANTIATE_TEST_SUITE_P(
    Control, PlaceLimits,
    ::testing::Values(PlaceCase{"free", 0, 0, INT_MAX, INT_MAX, {10, 20, 59, 39}, {10, 20, 59, 39}},
                      PlaceCase{"below minimum", 30, 40, INT_MAX, INT_MAX, {10, 20, 19, 29}, {10, 20, 39, 59}},
                      PlaceCase{"above maximum", 0, 0, 15, 5, {10, 20, 59, 39}, {10, 20, 24, 24}},
                      PlaceCase{"inverted rectangle", 5, 5, INT_MAX, INT_MAX, {10, 20, 0, 0}, {10, 20, 14, 24}},
                      PlaceCase{"maximum wins", 50, 50, 20, 20, {0, 0, 9, 9}, {0, 0, 19, 19}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return testName(info.param.what); });

class PlaceNotifications : public ::testing::Test {
 protected:
  void SetUp() override {
    control.place(10, 10, 59, 39);
    control.needsLayout = false;
    control.moveAction = new Recorder(&log, "move");
    control.resizeAction = new Recorder(&log, "resize");
  }
  struct Recorder : Action {
    Recorder(std::string* log, const char* word) : log(log), word(word) {}
    void run(Control*) override { *log += word + std::string(" "); }
    std::string* log;
    std::string word;
  };
  std::string log;
  Control control{nullptr};
};

TEST_F(PlaceNotifications, SameRectangleRunsNothing) {
  control.place(10, 10, 59, 39);
  EXPECT_EQ(log, "");
  EXPECT_FALSE(control.needsLayout);
}

TEST_F(PlaceNotifications, PureMoveRunsOnlyTheMoveAction) {
  control.move(0, 5);
  EXPECT_EQ(log, "move ");
  EXPECT_FALSE(control.needsLayout);
  EXPECT_EQ(control.right, 49);
  EXPECT_EQ(control.bottom, 34);
}

TEST_F(PlaceNotifications, PureResizeSetsLayoutAndRunsOnlyTheResizeAction) {
  control.resize(5, 6);
  EXPECT_EQ(log, "resize ");
  EXPECT_TRUE(control.needsLayout);
  EXPECT_EQ(control.left, 10);
  EXPECT_EQ(control.top, 10);
  EXPECT_EQ(control.right, 14);
  EXPECT_EQ(control.bottom, 15);
}

TEST_F(PlaceNotifications, MoveAndResizeRunResizeFirst) {
  control.place(0, 0, 5, 5);
  EXPECT_EQ(log, "resize move ");
}

// ---- geometry ----

TEST(ControlGeometry, BoundsAddTheAncestorsClientOriginsButNotTheirOffsets) {
  Control root(nullptr);
  root.place(100, 50, 499, 449);
  root.setPadding(3, 20, 3, 3);
  Control* box = new Control(&root);
  box->place(10, 10, 109, 109);
  box->offsetY = 30;
  Control* child = new Control(box);
  child->place(0, 0, 9, 9);

  Rect b = boundsOf(*box);
  EXPECT_EQ(b.x1, 100 + 3 + 10);
  EXPECT_EQ(b.y1, 50 + 20 + 10 - 30);
  EXPECT_EQ(b.x2, 100 + 3 + 109);
  EXPECT_EQ(b.y2, 50 + 20 + 109 - 30);
  Rect c = boundsOf(*child);
  EXPECT_EQ(c.x1, 113);
  EXPECT_EQ(c.y1, 80) << "a parent's offset does not shift its children";
}

TEST(ControlGeometry, SetPaddingKeepsMinusOne) {
  Control c(nullptr);
  c.setPadding(1, 2, 3, 4);
  c.setPadding(-1, 5, -1, -1);
  EXPECT_EQ(c.paddingLeft, 1);
  EXPECT_EQ(c.paddingTop, 5);
  EXPECT_EQ(c.paddingRight, 3);
  EXPECT_EQ(c.paddingBottom, 4);
}

TEST(ControlGeometry, ClientSizeMayBeNegative) {
  Control c(nullptr);
  c.place(0, 0, 9, 19);
  c.setPadding(6, 2, 6, 3);
  int w, h;
  c.getClientSize(w, h);
  EXPECT_EQ(w, -2);
  EXPECT_EQ(h, 15);
}

TEST(ControlGeometry, CenterUsesBothClientSizes) {
  Control parent(nullptr);
  parent.place(0, 0, 309, 209);
  parent.setPadding(5, 5, 5, 5);  // client 300 x 200
  Control* c = new Control(&parent);
  c->place(7, 9, 107, 49);  // client 101 x 41
  c->center(true, false);
  EXPECT_EQ(c->left, 100);
  EXPECT_EQ(c->top, 9);
  c->center(false, true);
  EXPECT_EQ(c->left, 100);
  EXPECT_EQ(c->top, 100 - 20);
  EXPECT_EQ(c->right, 200);

  Control detached(nullptr);
  detached.place(1, 2, 3, 4);
  detached.center(true, true);
  EXPECT_EQ(detached.left, 1);
  EXPECT_EQ(detached.top, 2);
}

// ---- hit testing ----

TEST(ControlHitTest, PaddingBelongsToTheContainer) {
  Control window(nullptr);
  window.place(0, 0, 199, 199);
  window.setPadding(2, 20, 2, 2);
  Control* child = new Control(&window);
  child->place(0, -15, 50, 50);  // reaches over the title bar
  EXPECT_EQ(window.childAt(10, 10), &window);
  EXPECT_EQ(window.childAt(10, 25), child);
  EXPECT_EQ(window.childAt(100, 100), &window);
  EXPECT_EQ(window.childAt(500, 500), &window);
}

TEST(ControlHitTest, LaterChildWinsUntilTheEarlierIsFocused) {
  Control root(nullptr);
  root.place(0, 0, 99, 99);
  Control* a = new Control(&root);
  a->place(0, 0, 50, 50);
  Control* b = new Control(&root);
  b->place(20, 20, 70, 70);
  Control* inner = new Control(a);
  inner->place(25, 25, 40, 40);
  EXPECT_EQ(root.childAt(30, 30), b);
  a->focus();
  EXPECT_EQ(root.childAt(30, 30), inner) << "the search descends into the hit child";
  EXPECT_EQ(root.childAt(60, 60), b);
}

// ---- tree ----

TEST(ControlTree, AddChildMovesBetweenParentsAndRefusesCycles) {
  Control p1(nullptr), p2(nullptr);
  Control* c = new Control(&p1);
  Control* d = new Control(&p1);
  p2.addChild(c);
  EXPECT_EQ(c->parent, &p2);
  EXPECT_EQ(p1.firstChild, d);
  EXPECT_EQ(d->prevSibling, nullptr);
  EXPECT_EQ(p2.lastChild, c);
  c->addChild(&p2);  // p2 is c's parent: refused
  EXPECT_EQ(p2.parent, nullptr);
  c->addChild(c);
  EXPECT_EQ(c->firstChild, nullptr);
  p2.addChild(nullptr);
  p2.removeChild(d);  // not a child of p2
  EXPECT_EQ(d->parent, &p1);
}

TEST(ControlTree, RemoveChildMendsTheListEnds) {
  Control p(nullptr);
  Control* a = new Control(&p);
  Control* b = new Control(&p);
  Control* c = new Control(&p);
  p.needsLayout = false;
  p.removeChild(b);
  EXPECT_TRUE(p.needsLayout);
  EXPECT_EQ(a->nextSibling, c);
  EXPECT_EQ(c->prevSibling, a);
  EXPECT_EQ(b->parent, nullptr);
  EXPECT_EQ(b->prevSibling, nullptr);
  EXPECT_EQ(b->nextSibling, nullptr);
  p.removeChild(c);
  EXPECT_EQ(p.lastChild, a);
  p.removeChild(a);
  EXPECT_EQ(p.firstChild, nullptr);
  EXPECT_EQ(p.lastChild, nullptr);
  delete a;
  delete b;
  delete c;
}

TEST(ControlTree, FindChildLooksAtItselfFirstThenDepthFirst) {
  Control root(nullptr);
  root.setName("x");
  Control* a = new Control(&root);
  Control* a1 = new Control(a);
  a1->setName("y");
  Control* b = new Control(&root);
  b->setName("y");
  EXPECT_EQ(root.findChild("x"), &root);
  EXPECT_EQ(root.findChild("y"), a1);
  EXPECT_EQ(root.findChild("Y"), nullptr);
  EXPECT_EQ(root.findChild(""), nullptr);
  EXPECT_EQ(root.findChild(nullptr), nullptr);
}

TEST(ControlTree, SetNameKeepsItsOwnCopy) {
  Control c(nullptr);
  char text[] = "first";
  c.setName(text);
  text[0] = 'X';
  EXPECT_STREQ(c.name, "first");
  c.setName(c.name);  // replacing a name with itself
  EXPECT_STREQ(c.name, "first");
  c.setName(nullptr);
  EXPECT_EQ(c.name, nullptr);
}

TEST(ControlTree, TickLaysOutOncePerChange) {
  Control root(nullptr);
  Probe* p = new Probe(&root, "p");
  root.tick();
  root.tick();
  EXPECT_EQ(eventLog(), std::vector<std::string>{"p:layout"});
  EXPECT_FALSE(p->needsLayout);
  p->resize(40, 40);
  root.tick();
  EXPECT_EQ(eventLog().size(), 2u);
  eventLog().clear();
}

TEST(ControlTree, GetScreenIsNoneForADetachedTree) {
  Control root(nullptr);
  Control* c = new Control(&root);
  EXPECT_EQ(c->getScreen(), nullptr);
}

// ---- focus ----

class ControlFocus : public ::testing::Test {
 protected:
  void SetUp() override { eventLog().clear(); }
  void TearDown() override { eventLog().clear(); }
  Control root{nullptr};
  Probe* w1 = new Probe(&root, "w1");
  Probe* w2 = new Probe(&root, "w2");
  Probe* inner1 = new Probe(w1, "inner1");
  Probe* inner2 = new Probe(w1, "inner2");
};

TEST_F(ControlFocus, FocusBringsEveryAncestorToTheTop) {
  EXPECT_FALSE(inner2->focused()) << "w1 is covered by w2";
  EXPECT_TRUE(w2->focused());
  EXPECT_TRUE(root.focused());
  inner1->focus();
  EXPECT_EQ(root.lastChild, w1);
  EXPECT_EQ(w1->lastChild, inner1);
  EXPECT_TRUE(inner1->focused());
  EXPECT_FALSE(inner2->focused());
  EXPECT_EQ(eventLog(), (std::vector<std::string>{"w2:focusexit", "w1:focusenter", "inner2:focusexit",
                                                  "inner1:focusenter"}));
  EXPECT_EQ(w1->parent, &root);
  EXPECT_EQ(w2->nextSibling, w1);
  EXPECT_EQ(w1->prevSibling, w2);
}

TEST_F(ControlFocus, FocusOnTheTopSendsNoEvents) {
  w2->focus();
  EXPECT_TRUE(eventLog().empty());
  root.focus();
  EXPECT_TRUE(eventLog().empty());
}

// ---- exclusivity and destruction ----

TEST(ControlDestruction, ClearsTheRegistryAndTheParentsExclusiveSlot) {
  Control parent(nullptr);
  Control* modal = new Control(&parent);
  Control* other = new Control(&parent);
  modal->makeExclusive();
  EXPECT_EQ(parent.exclusiveChild, modal);
  Control* grandchild = new Control(modal);
  hoveredControl = grandchild;
  keyControl = modal;
  setCapture(modal);
  delete modal;
  EXPECT_EQ(parent.exclusiveChild, nullptr);
  EXPECT_EQ(hoveredControl, nullptr);
  EXPECT_EQ(keyControl, nullptr);
  EXPECT_EQ(capturedControl, nullptr);
  EXPECT_EQ(parent.firstChild, other);
  other->makeExclusive();
  EXPECT_EQ(parent.exclusiveChild, other);
  modal = new Control(&parent);
  modal->unmakeExclusive();
  EXPECT_EQ(parent.exclusiveChild, nullptr);
}

TEST(ControlDestruction, DeletesOwnedActionsOnceAndForgetsTheOthers) {
  int destroyed = 0;
  int runs = 0;
  CountingAction* owned = new CountingAction(&runs, nullptr, &destroyed);
  CountingAction shared(&runs, nullptr, nullptr);
  shared.autoDelete = false;
  {
    Control a(nullptr), b(nullptr);
    a.clickAction = owned;
    a.changeAction = owned;  // the same owned action in two slots
    a.selectAction = &shared;
    b.clickAction = &shared;
    b.moveAction = new CountingAction(&runs, nullptr, &destroyed);
  }
  EXPECT_EQ(destroyed, 2);
  shared.run(nullptr);
  EXPECT_EQ(runs, 1);
}

TEST(ControlDestruction, ChildrenGoFirstAndLeaveTheParent) {
  Control root(nullptr);
  Control* a = new Control(&root);
  new Control(a);
  new Control(a);
  new Control(&root);
  root.removeAllChildren();
  EXPECT_EQ(root.firstChild, nullptr);
  EXPECT_EQ(root.lastChild, nullptr);
  (void)a;
}

// ---- default mouse behaviour (no screen needed) ----

TEST(ControlMouse, LeftPressTakesKeysFocusesAndRunsTheClickAction) {
  Control root(nullptr);
  Control* a = new Control(&root);
  Control* b = new Control(&root);
  int runs = 0;
  Control* got = nullptr;
  a->clickAction = new CountingAction(&runs, &got);
  a->onMouseDown(1, 1, 1);
  EXPECT_EQ(keyControl, a);
  EXPECT_EQ(root.lastChild, a);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(got, a);
  a->onMouseDown(1, 1, 2);  // middle: nothing
  EXPECT_EQ(runs, 1);
  b->onMouseDown(4, 5, 3);  // right: remembers the point only
  EXPECT_EQ(keyControl, a);
  EXPECT_EQ(root.lastChild, a);
  EXPECT_EQ(b->rightPressX, 4);
  EXPECT_EQ(b->rightPressY, 5);
  EXPECT_TRUE(hasKeyFocus(a));
  EXPECT_FALSE(hasKeyFocus(b));
  EXPECT_FALSE(hasKeyFocus(nullptr));
  b->focus();
  EXPECT_FALSE(hasKeyFocus(a));
}

TEST(ControlMouse, ClickActionMayDeleteTheControl) {
  struct DeleteSender : Action {
    void run(Control* c) override { delete c; }
  };
  Control root(nullptr);
  Control* a = new Control(&root);
  a->clickAction = new DeleteSender();
  a->onMouseDown(0, 0, 1);  // must not touch the deleted control afterwards
  EXPECT_EQ(root.firstChild, nullptr);
  EXPECT_EQ(keyControl, nullptr);
}

}  // namespace
