// PopupMenu, MenuControl and MenuItem: popup menus with icons, separators and
// submenus.

#include "zintulib.h"
#include "core/DeletionWatch.h"
#include "widgets/WidgetText.h"

#include <cstdlib>
#include <cstring>

namespace {

const int kSeparatorHeight = 4;

int entryHeight(const MenuItem* item) { return item->isSeparator() ? kSeparatorHeight : fontHeight() + 3; }

// Closes the whole menu tree that the panel belongs to.
void closeTree(MenuControl* root) {
  if (root && root->owner) root->owner->hide();
}

}  // namespace

// ---- Context-menu steps of Control ----

void popupMenuHide(PopupMenu* menu) {
  if (menu) menu->hide();
}

void popupMenuShowAtPointer(PopupMenu* menu) {
  if (menu) menu->show(-10000, -10000);
}

// ---- PopupMenu ----

PopupMenu::PopupMenu() : rootPanel(nullptr), panel(nullptr) { ensurePanel(); }

void PopupMenu::ensurePanel() {
  if (panel) return;
  panel = new MenuControl(nullptr);
  panel->owner = this;
}

PopupMenu::~PopupMenu() {
  // A shown panel hangs on the screen and refers back to this menu: close it
  // first so that it can go with the menu.
  if (isShown()) hide();
  if (panel && !panel->parent) {
    panel->owner = nullptr;
    delete panel;
  }
  panel = nullptr;
}

bool PopupMenu::isShown() const { return panel && panel->parent; }

MenuItem* PopupMenu::addItem(const char* text, Action* action, Bitmap* bitmap) {
  ensurePanel();
  MenuItem* item = new MenuItem(panel, text, action, bitmap);
  item->rootPanel = rootPanel ? rootPanel : panel;
  panel->calcSize();
  panel->layout();
  return item;
}

void PopupMenu::clear() {
  if (panel) panel->removeAllChildren();
}

void PopupMenu::show(int x, int y) {
  if (isShown()) hide();
  if (!screen) return;
  ensurePanel();
  if (x == -10000) x = screen->mouseX;
  if (y == -10000) y = screen->mouseY;
  panel->calcSize();
  panel->layout();
  screen->addChild(panel);
  panel->move(x, y);
  panel->focus();
}

void PopupMenu::hide() {
  if (!panel) return;
  for (Control* child = panel->firstChild; child; child = child->nextSibling) {
    MenuItem* item = dynamic_cast<MenuItem*>(child);
    if (item && item->submenu && item->submenu->isShown()) {
      item->submenu->hide();
      break;
    }
  }
  if (panel->parent) panel->parent->removeChild(panel);
}

// ---- MenuControl ----

MenuControl::MenuControl(Control* parentControl) : Control(parentControl), owner(nullptr), iconWidth(0) {
  paddingLeft = 2;
  paddingTop = 2;
  paddingRight = 2;
  paddingBottom = 2;
}

MenuControl::~MenuControl() {
  // A panel deleted by someone else (its screen clearing its children) leaves
  // its menu without a panel; the menu makes a new one when it needs one.
  if (owner && owner->panel == this) owner->panel = nullptr;
}

void MenuControl::calcSize() {
  int w = 10;
  int h = 3;
  for (Control* child = firstChild; child; child = child->nextSibling) {
    MenuItem* item = dynamic_cast<MenuItem*>(child);
    if (!item) continue;
    const int tw = textWidth(item->text, -1) + 10;
    if (tw > w) w = tw;
    h += entryHeight(item);
  }
  if (iconWidth != 0)
    resize(w + iconWidth + 5, h);
  else
    resize(w, h);
}

void MenuControl::layout() {
  iconWidth = 0;
  int cw, ch;
  getClientSize(cw, ch);
  int y = 0;
  for (Control* child = firstChild; child; child = child->nextSibling) {
    MenuItem* item = dynamic_cast<MenuItem*>(child);
    if (!item) continue;
    if (item->bitmap && static_cast<int>(item->bitmap->width) + 5 > iconWidth)
      iconWidth = static_cast<int>(item->bitmap->width) + 5;
    const int h = entryHeight(item);
    item->place(0, y, cw - 1, y + h - 1);
    y += h;
  }
}

void MenuControl::render() {
  setColor(120, 134, 135, 192);
  fillRect(left, top, right, bottom);
  setColor(220, 234, 235, 255);
  drawRect(left, top, right, bottom);
  Control::render();
}

void MenuControl::onFocusExit() {
  PopupMenu* menu = owner;
  if (!menu) return;
  if (menu->rootPanel && menu->rootPanel->owner) menu = menu->rootPanel->owner;
  menu->hide();
}

// ---- MenuItem ----

MenuItem::MenuItem(Control* parentControl, const char* itemText, Action* action, Bitmap* icon)
    : Control(parentControl), text(nullptr), bitmap(icon), openAction(nullptr), rootPanel(nullptr), submenu(nullptr) {
  text = zintu_widgets::copyText(itemText);
  clickAction = action;
}

MenuItem::~MenuItem() {
  delete submenu;
  submenu = nullptr;
  std::free(text);
  text = nullptr;
  if (bitmap) {
    delete bitmap;
    bitmap = nullptr;
  }
}

bool MenuItem::isSeparator() const { return text && std::strcmp(text, "-") == 0; }

MenuItem* MenuItem::addItem(const char* itemText, Action* action, Bitmap* icon) {
  if (!submenu) {
    submenu = new PopupMenu();
    submenu->rootPanel = rootPanel;
  }
  return submenu->addItem(itemText, action, icon);
}

void MenuItem::clear() {
  if (submenu) submenu->clear();
}

void MenuItem::render() {
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  if (isSeparator()) {
    setColor(220, 234, 235, 255);
    const int m = y1 + (y2 - y1 + 1) / 2;
    drawLine(x1, m, x2 + 1, m);
    return;
  }
  if (hovered || (submenu && submenu->isShown())) {
    setColor(220, 234, 235, 255);
    fillRect(x1, y1, x2, y2);
    setColor(20, 34, 35, 255);
  } else {
    setColor(220, 234, 235, 255);
  }
  MenuControl* panel = dynamic_cast<MenuControl*>(parent);
  const int iconColumn = panel ? panel->iconWidth : 0;
  drawText(x1 + iconColumn + 5, y1 + 1, text, -1);
  if (bitmap) bitmap->draw(x1 + 5, y1 + (y2 - y1 + 1) / 2 - static_cast<int>(bitmap->height) / 2);
}

void MenuItem::onMouseEnter() {
  Control::onMouseEnter();
  if (parent) {
    for (Control* child = parent->firstChild; child; child = child->nextSibling) {
      MenuItem* sibling = dynamic_cast<MenuItem*>(child);
      if (sibling && sibling->submenu && sibling->submenu->isShown()) {
        sibling->submenu->hide();
        break;
      }
    }
  }
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  if (openAction) openAction->run(this);
  if (submenu) submenu->show(x2 - 10, y1 + 5);
}

void MenuItem::onMouseDown(int, int, int) {}

void MenuItem::onMouseUp(int, int, int button) {
  // The action may change the menu; the tree is closed through the top-level
  // panel, which outlives the entries.
  MenuControl* root = rootPanel;
  if (button == 1) {
    // The action may also delete the whole menu (with the window that owns
    // it); then there is no tree left to close.
    zintu_core::DeletionWatch rootWatch(root);
    if (clickAction) clickAction->run(this);
    if (!rootWatch.gone()) closeTree(root);
  } else if (button == 2 || button == 3) {
    closeTree(root);
  }
}
