// Control: the widget tree, geometry, z-order, focus and default mouse behaviour.
#include <GL/gl.h>

#include <climits>
#include <cstring>

#include "zintulib.h"
#include "core/DeletionWatch.h"

namespace {

char* copyText(const char* text) {
  if (!text) return nullptr;
  const size_t n = std::strlen(text) + 1;
  char* copy = new char[n];
  std::memcpy(copy, text, n);
  return copy;
}

}  // namespace

Control::Control(Control* parentControl)
    : parent(nullptr),
      firstChild(nullptr),
      lastChild(nullptr),
      prevSibling(nullptr),
      nextSibling(nullptr),
      exclusiveChild(nullptr),
      name(nullptr),
      offsetX(0),
      offsetY(0),
      left(0),
      top(0),
      right(0),
      bottom(0),
      paddingLeft(0),
      paddingTop(0),
      paddingRight(0),
      paddingBottom(0),
      minWidth(0),
      minHeight(0),
      maxWidth(INT_MAX),
      maxHeight(INT_MAX),
      // No release can happen at INT_MIN, so no stale right press opens a menu.
      rightPressX(INT_MIN),
      rightPressY(INT_MIN),
      needsLayout(true),
      hovered(false),
      tag(0),
      clickAction(nullptr),
      changeAction(nullptr),
      selectAction(nullptr),
      moveAction(nullptr),
      resizeAction(nullptr),
      popupMenu(nullptr) {
  if (parentControl) parentControl->addChild(this);
}

Control::~Control() {
  forgetControl(this);
  removeAllChildren();
  if (parent) {
    if (parent->exclusiveChild == this) parent->exclusiveChild = nullptr;
    parent->removeChild(this);
  }
  // Delete each owned action once, even when it sits in several slots.
  Action* slots[] = {clickAction, changeAction, selectAction, moveAction, resizeAction};
  const int count = sizeof(slots) / sizeof(slots[0]);
  for (int i = 0; i < count; ++i) {
    bool seen = false;
    for (int j = 0; j < i; ++j) seen = seen || slots[j] == slots[i];
    if (!seen) releaseAction(slots[i]);
  }
  clickAction = changeAction = selectAction = moveAction = resizeAction = nullptr;
  delete[] name;
  name = nullptr;
}

void Control::setName(const char* newName) {
  char* copy = copyText(newName);  // copy first: newName may be the old name
  delete[] name;
  name = copy;
}

Control* Control::findChild(const char* wanted) {
  if (!wanted || !*wanted) return nullptr;
  if (name && std::strcmp(name, wanted) == 0) return this;
  for (Control* c = firstChild; c; c = c->nextSibling) {
    if (Control* found = c->findChild(wanted)) return found;
  }
  return nullptr;
}

void Control::addChild(Control* child) {
  if (!child) return;
  // A control cannot become a child of itself or of one of its descendants.
  for (Control* a = this; a; a = a->parent)
    if (a == child) return;
  if (child->parent) child->parent->removeChild(child);
  child->parent = this;
  child->prevSibling = lastChild;
  child->nextSibling = nullptr;
  if (lastChild)
    lastChild->nextSibling = child;
  else
    firstChild = child;
  lastChild = child;
  needsLayout = true;
}

void Control::removeChild(Control* child) {
  if (!child || child->parent != this) return;
  if (child->prevSibling)
    child->prevSibling->nextSibling = child->nextSibling;
  else
    firstChild = child->nextSibling;
  if (child->nextSibling)
    child->nextSibling->prevSibling = child->prevSibling;
  else
    lastChild = child->prevSibling;
  child->parent = nullptr;
  child->prevSibling = nullptr;
  child->nextSibling = nullptr;
  needsLayout = true;
}

void Control::removeAllChildren() {
  // Each child's destructor unlinks it from this list.
  while (firstChild) delete firstChild;
}

void Control::layout() {}

Control* Control::childAt(int x, int y) {
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  if (x < x1 + paddingLeft || y < y1 + paddingTop || x > x2 - paddingRight || y > y2 - paddingBottom) return this;
  for (Control* c = lastChild; c; c = c->prevSibling) {
    int cx1, cy1, cx2, cy2;
    c->getBounds(cx1, cy1, cx2, cy2);
    if (cx1 <= x && x <= cx2 && cy1 <= y && y <= cy2) return c->childAt(x, y);
  }
  return this;
}

void Control::makeExclusive() {
  if (parent) parent->exclusiveChild = this;
}

void Control::unmakeExclusive() {
  if (parent) parent->exclusiveChild = nullptr;
}

void Control::tick() {
  if (needsLayout) {
    layout();
    needsLayout = false;
  }
  for (Control* c = firstChild; c; c = c->nextSibling) c->tick();
}

void Control::render() {
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  pushClip(x1 + paddingLeft, y1 + paddingTop, x2 - paddingRight, y2 - paddingBottom);
  for (Control* c = firstChild; c; c = c->nextSibling) {
    if (c == exclusiveChild) continue;
    c->openClip();
    c->render();
    c->closeClip();
  }
  if (exclusiveChild) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setColor(0, 0, 0, 96);
    fillRect(x1, y1, x2, y2);
    glDisable(GL_BLEND);
    exclusiveChild->openClip();
    exclusiveChild->render();
    exclusiveChild->closeClip();
  }
  popClip();
}

void Control::focus() {
  Control* p = parent;
  if (!p) return;
  p->focus();
  Control* formerTop = p->lastChild;
  if (formerTop == this) return;
  p->removeChild(this);
  parent = p;
  prevSibling = p->lastChild;
  nextSibling = nullptr;
  if (p->lastChild)
    p->lastChild->nextSibling = this;
  else
    p->firstChild = this;
  p->lastChild = this;
  if (formerTop) formerTop->onFocusExit();
  onFocusEnter();
}

bool Control::focused() {
  for (Control* c = this; c->parent; c = c->parent) {
    if (c->parent->lastChild != c) return false;
  }
  return true;
}

void Control::place(int x1, int y1, int x2, int y2) {
  const int oldLeft = left, oldTop = top, oldWidth = right - left, oldHeight = bottom - top;
  if (x2 - x1 + 1 < minWidth) x2 = minWidth + x1 - 1;
  if (y2 - y1 + 1 < minHeight) y2 = minHeight + y1 - 1;
  if (x2 - x1 + 1 > maxWidth) x2 = maxWidth + x1 - 1;
  if (y2 - y1 + 1 > maxHeight) y2 = maxHeight + y1 - 1;
  left = x1;
  top = y1;
  right = x2;
  bottom = y2;
  const bool moved = left != oldLeft || top != oldTop;
  if (right - left != oldWidth || bottom - top != oldHeight) {
    needsLayout = true;
    if (resizeAction) resizeAction->run(this);
  }
  if (moved && moveAction) moveAction->run(this);
}

void Control::move(int x, int y) { place(x, y, x + right - left, y + bottom - top); }

void Control::resize(int w, int h) { place(left, top, left + w - 1, top + h - 1); }

void Control::center(bool horizontally, bool vertically) {
  if (!parent) return;
  int pw, ph, w, h;
  parent->getClientSize(pw, ph);
  getClientSize(w, h);
  if (horizontally) move(pw / 2 - w / 2, top);
  if (vertically) move(left, ph / 2 - h / 2);
}

void Control::translate(int& x, int& y) {
  for (Control* a = parent; a; a = a->parent) {
    x += a->left + a->paddingLeft;
    y += a->top + a->paddingTop;
  }
}

void Control::getBounds(int& x1, int& y1, int& x2, int& y2) {
  x1 = left - offsetX;
  y1 = top - offsetY;
  x2 = right - offsetX;
  y2 = bottom - offsetY;
  translate(x1, y1);
  translate(x2, y2);
}

void Control::setPadding(int l, int t, int r, int b) {
  if (l != -1) paddingLeft = l;
  if (t != -1) paddingTop = t;
  if (r != -1) paddingRight = r;
  if (b != -1) paddingBottom = b;
}

void Control::getClientSize(int& w, int& h) {
  w = right - paddingRight - paddingLeft - left + 1;
  h = bottom - paddingBottom - paddingTop - top + 1;
}

void Control::openClip() {
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  pushClip(x1, y1, x2, y2);
}

void Control::closeClip() { popClip(); }

void Control::drawOwnFrame() {
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  drawBoxFrame(x1, y1, x2, y2, 255, FrameNormal);
}

void Control::drawOwnFocus() {
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  setColor(80, 94, 95, 255);
  drawRect(x1 + 5, y1 + 5, x2 - 5, y2 - 5);
}

void Control::onMouseEnter() { hovered = true; }

void Control::onMouseMoved(int, int) {}

void Control::onMouseExit() { hovered = false; }

void Control::onMouseDown(int x, int y, int button) {
  // The menu is read before the click action runs: the action may delete
  // this control, while the menu belongs to whoever made it.
  PopupMenu* menu = popupMenu;
  if (button == 1) {
    setKeyControl(this);
    // Focusing may run actions that delete this control (a list entry whose
    // list drops its selection); then there is nothing left to click.
    zintu_core::DeletionWatch self(this);
    focus();
    if (!self.gone() && clickAction) clickAction->run(this);
    if (menu) popupMenuHide(menu);
  } else if (button == 3) {
    rightPressX = x;
    rightPressY = y;
    if (menu) popupMenuHide(menu);
  }
}

void Control::onMouseUp(int x, int y, int button) {
  if (button == 3 && x == rightPressX && y == rightPressY && popupMenu) popupMenuShowAtPointer(popupMenu);
}

void Control::onKeyDown(int, unsigned char) {}

void Control::onKeyUp(int, unsigned char) {}

void Control::onFocusEnter() {}

void Control::onFocusExit() {}

Screen* Control::getScreen() {
  Control* root = this;
  while (root->parent) root = root->parent;
  return dynamic_cast<Screen*>(root);
}
