// Popup menus: sizes with and without icons, opening at the pointer,
// submenus by hovering, closing by release, by the right button and by focus
// loss, and the context-menu steps of the default mouse behaviour.

#include "WidgetFixture.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace widget_tests {
namespace {

// Used wherever an entry or window needs an icon; with it the icon column is 21 pixels wide, as
// checked below.
const char* const kOpenIcon = reinterpret_cast<const char*>(-2);

// The fixture menu holds File with Open (icon) and Save, View with Top, a separator, then Quit;
// adding items to an entry gives it a submenu. It is the screen's popupMenu, so a right click on
// the bare background opens it, and each leaf's RecordingAction logs its name.
class MenuTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    menu.reset(new PopupMenu());
    file = menu->addItem("File", nullptr, nullptr);
    open = file->addItem("Open", new RecordingAction(&log, "open"), new Bitmap(kOpenIcon));
    file->addItem("Save", new RecordingAction(&log, "save"), nullptr);
    view = menu->addItem("View", nullptr, nullptr);
    view->addItem("Top", new RecordingAction(&log, "top"), nullptr);
    menu->addItem("-", nullptr, nullptr);
    quit = menu->addItem("Quit", new RecordingAction(&log, "quit"), nullptr);
    screen->popupMenu = menu.get();
  }
  void TearDown() override {
    // The screen's pointer is cleared first so that it never refers to the menu being deleted.
    screen->popupMenu = nullptr;
    menu.reset();  // hides a shown menu and deletes it
    WidgetTest::TearDown();
  }
  // Right click on the bare background where the pointer was at the last frame.
  void openAt(int x, int y) {
    moveTo(x, y);
    renderFrame();
    click(x, y, 3);
  }
  // A menu counts as shown exactly when its panel is a child of the screen.
  bool shown(PopupMenu* m) { return m->panel->parent == screen; }
  void hoverOver(Control* c) {
    // Staying five pixels inside the left edge keeps the pointer off the submenu, which opens
    // overlapping the entry's right end.
    const Rect r = boundsOf(c);
    moveTo(r.x1 + 5, r.cy());
  }

  std::unique_ptr<PopupMenu> menu;
  MenuItem* file = nullptr;
  MenuItem* open = nullptr;
  MenuItem* view = nullptr;
  MenuItem* quit = nullptr;
  ActionLog log;
};

// Heights add up per entry: two text entries of 19, a separator of 4 and 3 for the panel give 45,
// and another 19-pixel entry gives 64. Width is the widest text plus 10; with an icon, the shown
// panel adds the icon column plus 5, here 21 + 5 = 26.
TEST_F(MenuTest, PanelSizeFollowsEntriesAndIcons) {
  PopupMenu plain;
  plain.addItem("File", nullptr, nullptr);
  plain.addItem("-", nullptr, nullptr);
  plain.addItem("Quit", nullptr, nullptr);
  MenuControl* p = plain.panel;
  const int textW = std::max(textWidth("File"), textWidth("Quit")) + 10;
  EXPECT_EQ(p->bottom - p->top + 1, 45);
  EXPECT_EQ(p->right - p->left + 1, textW);
  EXPECT_EQ(p->iconWidth, 0);

  plain.addItem("Open", nullptr, new Bitmap(kOpenIcon));
  const int withOpen = std::max(textW, textWidth("Open") + 10);
  EXPECT_EQ(p->iconWidth, 21);
  EXPECT_EQ(p->bottom - p->top + 1, 64);
  plain.show(100, 100);
  EXPECT_EQ(p->right - p->left + 1, withOpen + 26);
  // Every entry's text now starts 26 pixels right of the entry.
  Control* first = p->firstChild;
  const std::vector<Fill> fills = fillsBy(first);
  ASSERT_FALSE(fills.empty());
  EXPECT_FLOAT_EQ(fills[0].x1, static_cast<float>(boundsOf(first).x1 + 26));
  plain.hide();

  // An 18 by 18 bitmap widens the icon column to 23.
  std::vector<char> pixels(18 * 18 * 3, 0);
  plain.addItem("Wide", nullptr, new Bitmap(pixels.data(), 18, 18));
  EXPECT_EQ(p->iconWidth, 23);
}

// Entries start at the panel's left edge and end 4 pixels short of its width; an entry is 19 high
// and a separator 4. Entries of a submenu also report the top panel as rootPanel.
TEST_F(MenuTest, EntriesSpanThePanelAndSeparatorsAreThin) {
  menu->show(100, 100);
  MenuControl* p = menu->panel;
  EXPECT_EQ(file->left, 0);
  EXPECT_EQ(file->right, p->right - p->left - 4);
  EXPECT_EQ(file->bottom - file->top + 1, 19);
  MenuItem* separator = dynamic_cast<MenuItem*>(quit->prevSibling);
  ASSERT_NE(separator, nullptr);
  EXPECT_TRUE(separator->isSeparator());
  EXPECT_EQ(separator->bottom - separator->top + 1, 4);
  EXPECT_EQ(file->rootPanel, p);
  EXPECT_EQ(open->rootPanel, p) << "submenu entries close through the top panel";
}

// The menu opens with its corner at the pointer and is raised to the top. An x of -10000 leaves
// the left edge at 300 while the top still moves to 50. Showing a menu that is already shown moves
// it and brings it back above a window added later.
TEST_F(MenuTest, RightClickOnTheBackgroundOpensAtThePointer) {
  openAt(300, 250);
  ASSERT_TRUE(shown(menu.get()));
  EXPECT_EQ(menu->panel->left, 300);
  EXPECT_EQ(menu->panel->top, 250);
  EXPECT_EQ(screen->lastChild, menu->panel);
  menu->show(-10000, 50);
  EXPECT_EQ(menu->panel->left, 300);
  EXPECT_EQ(menu->panel->top, 50);
  Window* w = new Window("w");
  screen->addChild(w);  // above the menu, without focus events
  menu->show(20, 30);  // shown again: moved and back on top
  EXPECT_EQ(menu->panel->left, 20);
  EXPECT_EQ(screen->lastChild, menu->panel);
}

// Press and release must land on the same pixel: a press at 10 and a release at 11 open nothing,
// while both at 11 do.
TEST_F(MenuTest, RightPressAndReleaseMustBeOnTheSamePixel) {
  moveTo(10, 10);
  renderFrame();
  press(10, 10, 3);
  release(11, 10, 3);
  EXPECT_FALSE(shown(menu.get()));
  click(11, 10, 3);
  EXPECT_TRUE(shown(menu.get()));
}

// The submenu opens 10 pixels left of the entry's right edge and 5 below its top. Hovering another
// entry closes it and opens that entry's submenu, and hovering an entry without a submenu closes
// all submenus but leaves the menu open.
TEST_F(MenuTest, HoveringOpensSubmenusOneAtATime) {
  openAt(100, 100);
  hoverOver(file);
  ASSERT_TRUE(shown(file->submenu));
  const Rect f = boundsOf(file);
  EXPECT_EQ(file->submenu->panel->left, f.x2 - 10);
  EXPECT_EQ(file->submenu->panel->top, f.y1 + 5);
  hoverOver(view);
  EXPECT_FALSE(shown(file->submenu));
  EXPECT_TRUE(shown(view->submenu));
  hoverOver(quit);
  EXPECT_FALSE(shown(view->submenu));
  EXPECT_TRUE(shown(menu.get()));
}

// openAction runs, with the entry as sender, on every hover that opens the submenu and before it
// is shown; clearing first keeps only the new entry. Recent starts with no items, so its submenu
// exists only after the first run.
TEST_F(MenuTest, OpenActionFillsTheSubmenuBeforeItOpens) {
  MenuItem* recent = menu->addItem("Recent", nullptr, nullptr);
  int fills = 0;
  recent->openAction = new FunctionAction([&fills](Control* sender) {
    MenuItem* item = static_cast<MenuItem*>(sender);
    item->clear();
    item->addItem(fills++ ? "second" : "first", nullptr, nullptr);
  });
  openAt(100, 100);
  hoverOver(recent);
  ASSERT_NE(recent->submenu, nullptr);
  EXPECT_TRUE(shown(recent->submenu));
  EXPECT_STREQ(static_cast<MenuItem*>(recent->submenu->panel->firstChild)->text, "first");
  hoverOver(file);
  hoverOver(recent);
  EXPECT_STREQ(static_cast<MenuItem*>(recent->submenu->panel->firstChild)->text, "second");
  EXPECT_EQ(recent->submenu->panel->firstChild, recent->submenu->panel->lastChild);
  menu->hide();
  delete recent->openAction;  // not owned by the entry
}

// The press changes nothing; the left release runs the entry's action once, with the entry as
// sender, and closes both the submenu and the top menu.
TEST_F(MenuTest, LeftReleaseOnASubmenuEntryRunsItOnceAndClosesTheTree) {
  openAt(100, 100);
  hoverOver(file);
  hoverOver(open);
  const Rect r = boundsOf(open);
  EXPECT_TRUE(press(r.x1 + 5, r.cy()));
  EXPECT_TRUE(log.entries.empty()) << "the press does nothing";
  EXPECT_TRUE(shown(menu.get()));
  release(r.x1 + 5, r.cy());
  EXPECT_EQ(log.entries, (std::vector<std::string>{"open"}));
  EXPECT_EQ(log.senders[0], open);
  EXPECT_FALSE(shown(file->submenu));
  EXPECT_FALSE(shown(menu.get()));
}

// Releases of buttons 2 and 3 close the menu without running the action, while buttons 6 and 7
// leave it open.
TEST_F(MenuTest, OtherReleasesOnEntries) {
  struct Case {
    int button;
    bool closes;
  } cases[] = {{2, true}, {3, true}, {6, false}, {7, false}};
  for (const Case& c : cases) {
    openAt(100, 100);
    hoverOver(quit);
    const Rect r = boundsOf(quit);
    press(r.x1 + 5, r.cy(), c.button);
    release(r.x1 + 5, r.cy(), c.button);
    EXPECT_EQ(shown(menu.get()), !c.closes) << "button " << c.button;
    EXPECT_TRUE(log.entries.empty());
    menu->hide();
  }
  // A left release on an entry that only opens a submenu, or on a separator,
  // closes the tree as well.
  for (Control* entry : {static_cast<Control*>(file), quit->prevSibling}) {
    openAt(100, 100);
    const Rect r = boundsOf(entry);
    click(r.x1 + 5, r.cy());
    EXPECT_FALSE(shown(menu.get()));
  }
  EXPECT_TRUE(log.entries.empty());
}

// A right press and release on a window behind leave both panels open; a left press there closes
// the whole tree and raises the window.
TEST_F(MenuTest, LeftPressOnAWindowClosesTheTreeRightPressDoesNot) {
  Window* w = new Window("w");
  w->place(400, 300, 600, 450);
  openAt(100, 100);
  hoverOver(file);
  ASSERT_TRUE(shown(file->submenu));
  press(500, 310, 3);
  release(500, 310, 3);
  EXPECT_TRUE(shown(menu.get()));
  EXPECT_TRUE(shown(file->submenu));
  press(500, 310, 1);
  EXPECT_FALSE(shown(file->submenu));
  EXPECT_FALSE(shown(menu.get()));
  EXPECT_EQ(screen->lastChild, w);
  release(500, 310, 1);
}

// The background press reports that nothing took it, closes the menu, and makes the screen the key
// control.
TEST_F(MenuTest, LeftPressOnTheBackgroundClosesTheContextMenu) {
  openAt(100, 100);
  EXPECT_FALSE(press(700, 500));
  EXPECT_FALSE(shown(menu.get()));
  EXPECT_EQ(keyControl, screen);
  release(700, 500);
}

// A control's own popupMenu opens from a right click on it, at the pointer, and the screen's menu
// stays closed. own is local, so the label's pointer to it is cleared before it goes out of scope.
TEST_F(MenuTest, ContextMenuOfAControlOpensFromItsOwnRightClick) {
  Window* w = new Window("w");
  w->place(400, 300, 600, 450);
  Label* label = new Label(w, 10, 10, "right-click me");
  PopupMenu own;
  own.addItem("Copy", nullptr, nullptr);
  label->popupMenu = &own;
  const Rect r = boundsOf(label);
  moveTo(r.x1 + 3, r.cy());
  renderFrame();
  click(r.x1 + 3, r.cy(), 3);
  ASSERT_TRUE(shown(&own));
  EXPECT_EQ(own.panel->left, r.x1 + 3);
  EXPECT_FALSE(shown(menu.get())) << "the screen's menu stays closed";
  click(r.x2 - 2, r.cy(), 1);  // on the label, right of the menu
  EXPECT_FALSE(shown(&own));
  label->popupMenu = nullptr;
}

// clear removes every entry but keeps the panel's size until the next show. That show shrinks it
// to the bare padding, 10 wide and 3 high, the same 10 and 3 added to the entries in the size
// test.
TEST_F(MenuTest, ClearEmptiesTheMenuWhichShrinksAtTheNextShow) {
  openAt(100, 100);
  const int oldHeight = menu->panel->bottom - menu->panel->top + 1;
  hoverOver(file);
  menu->hide();
  menu->clear();
  EXPECT_EQ(menu->panel->firstChild, nullptr);
  EXPECT_EQ(menu->panel->bottom - menu->panel->top + 1, oldHeight);
  menu->show(50, 50);
  EXPECT_EQ(menu->panel->right - menu->panel->left + 1, 10);
  EXPECT_EQ(menu->panel->bottom - menu->panel->top + 1, 3);
  // The fixture's entry pointers now refer to deleted items, so they are cleared.
  file = open = view = quit = nullptr;
}

TEST_F(MenuTest, HoveredEntryIsDrawnAsALightBarWithDarkText) {
  openAt(100, 100);
  hoverOver(quit);
  const std::vector<Fill> fills = fillsBy(quit);
  ASSERT_GE(fills.size(), 2u);
  EXPECT_EQ(fills[0].color, (Rgba{220, 234, 235, 255}));
  EXPECT_EQ(fills[1].color, (Rgba{20, 34, 35, 255}));
  const std::vector<Fill> plain = fillsBy(file);
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(plain[0].color, (Rgba{220, 234, 235, 255}));
  EXPECT_EQ(plain.size(), static_cast<size_t>(4)) << "four glyphs, no bar";
}

// Deleting a menu while it and a submenu are shown takes every panel off the screen; the later
// move and frame must not reach them.
TEST_F(MenuTest, DeletingAShownMenuTakesItsPanelOffTheScreen) {
  openAt(100, 100);
  hoverOver(file);
  menu.reset();
  screen->popupMenu = nullptr;
  for (Control* c = screen->firstChild; c; c = c->nextSibling)
    EXPECT_EQ(dynamic_cast<MenuControl*>(c), nullptr);
  moveTo(110, 110);
  renderFrame();
}

// When the screen deletes a shown panel, the menu's panel becomes nullptr and isShown is false.
// hide and clear still work on it, and a new entry followed by show builds a fresh panel.
TEST_F(MenuTest, MenuWhosePanelWasDeletedByTheScreenStartsAfresh) {
  openAt(100, 100);
  screen->removeAllChildren();  // takes the shown panel and its entries
  EXPECT_EQ(menu->panel, nullptr);
  EXPECT_FALSE(menu->isShown());
  menu->hide();
  menu->clear();
  menu->addItem("Again", nullptr, nullptr);
  openAt(200, 200);
  ASSERT_TRUE(shown(menu.get()));
  EXPECT_EQ(menu->panel->left, 200);
  file = open = view = quit = nullptr;
}

// A left press on the title icon opens the window menu with its top at the icon's bottom edge,
// 317. The release on the title leaves it open, and deleting the window takes the shown menu with
// it.
TEST_F(MenuTest, WindowMenuOpensBelowTheTitleIcon) {
  Window* w = new Window("w");
  w->place(300, 300, 500, 450);
  w->icon = new Bitmap(kOpenIcon);
  w->windowMenu = new PopupMenu();
  w->windowMenu->addItem("Close", new RecordingAction(&log, "close"), nullptr);
  press(305, 310);  // the icon spans x 300..316, y 301..317
  ASSERT_TRUE(shown(w->windowMenu));
  EXPECT_EQ(w->windowMenu->panel->left, 304);
  EXPECT_EQ(w->windowMenu->panel->top, 317);
  release(305, 310);
  EXPECT_TRUE(shown(w->windowMenu)) << "a release on the title leaves it open";
  delete w;  // its shown menu goes with it
  EXPECT_EQ(screen->firstChild, nullptr);
  renderFrame();
}

// An entry whose action deletes the window that owns the menu takes the menu
// with it; the click must not touch the freed tree afterwards, and the next
// click on the background must still reach it.
TEST_F(MenuTest, EntryWhoseActionDeletesTheOwningWindowLeavesNothingBehind) {
  Window* w = new Window("w");
  w->place(300, 300, 500, 450);
  w->icon = new Bitmap(kOpenIcon);
  w->windowMenu = new PopupMenu();
  // w is captured by reference and cleared before the delete, so the test can see that the action
  // ran. Nothing in the lambda runs after the delete, since the action itself is gone.
  MenuItem* close = w->windowMenu->addItem("Close", new FunctionAction([&w](Control*) {
                                             Window* victim = w;
                                             w = nullptr;
                                             delete victim;  // deletes this action too
                                           }),
                                           nullptr);
  click(305, 310);  // the title icon opens the window menu
  ASSERT_TRUE(shown(w->windowMenu));
  renderFrame();
  const Rect r = boundsOf(close);
  // After this click the window, its menu and the action are gone, and the screen must keep no
  // exclusive child.
  click(r.cx(), r.cy());
  EXPECT_EQ(w, nullptr);
  EXPECT_EQ(screen->firstChild, nullptr);
  EXPECT_EQ(screen->exclusiveChild, nullptr);
  renderFrame();
  openAt(100, 100);
  EXPECT_TRUE(shown(menu.get())) << "a right click on the background opens its menu again";
}

}  // namespace
}  // namespace widget_tests
