// Scrollbox: a framed container whose children scroll behind two bars.

#include "zintulib.h"

namespace {

float clampScroll(float position, float maximum) {
  if (position > maximum) position = maximum;
  if (position < 0.0f) position = 0.0f;
  return position;
}

// Scroll position for a bar drag: the pointer at `offset` pixels past the
// bar's start, over a bar whose thumb travels `travel` pixels. A bar without
// travel (a box of 24 pixels or less) only knows its two ends.
float dragPosition(int offset, int travel, float maximum) {
  if (travel <= 0) return offset > 0 ? maximum : 0.0f;
  return clampScroll(static_cast<float>(offset) * maximum / travel, maximum);
}

// Thumb start along a bar from `start` with `travel` pixels of travel.
int thumbStart(int start, int travel, float position, float maximum) {
  if (position == 0.0f || travel <= 0) return start + 1;
  return static_cast<int>(travel * position / maximum + start + 1);
}

}  // namespace

Scrollbox::Scrollbox(Control* parentControl, int x1, int y1, int x2, int y2)
    : Control(parentControl),
      maxScrollX(0.0f),
      maxScrollY(0.0f),
      contentWidth(1.0f),
      contentHeight(1.0f),
      scrollX(0.0f),
      scrollY(0.0f),
      dragMode(0),
      scrollAction(nullptr) {
  place(x1, y1, x2, y2);
  paddingLeft = 2;
  paddingTop = 2;
  paddingRight = 14;
  paddingBottom = 16;
  setScrollingBounds(1.0f, 1.0f);
}

Scrollbox::~Scrollbox() {
  if (scrollAction && scrollAction->autoDelete) delete scrollAction;
  scrollAction = nullptr;
}

void Scrollbox::scrolled(float oldX, float oldY) {
  if (scrollX == oldX && scrollY == oldY) return;
  onScroll(scrollX - oldX, scrollY - oldY);
  if (scrollAction) scrollAction->run(this);
}

void Scrollbox::setScrollingBounds(float w, float h) {
  const float oldX = scrollX;
  const float oldY = scrollY;
  if (w < 1.0f) w = 1.0f;
  if (h < 1.0f) h = 1.0f;
  contentWidth = w;
  contentHeight = h;
  maxScrollX = w - static_cast<float>(right - left - 16);
  maxScrollY = h - static_cast<float>(bottom - top - 16);
  if (maxScrollX > 0.0f) {
    if (scrollX > maxScrollX) scrollX = maxScrollX;
  } else {
    scrollX = 0.0f;
  }
  if (maxScrollY > 0.0f) {
    if (scrollY > maxScrollY) scrollY = maxScrollY;
  } else {
    scrollY = 0.0f;
  }
  scrolled(oldX, oldY);
}

void Scrollbox::place(int x1, int y1, int x2, int y2) {
  Control::place(x1, y1, x2, y2);
  maxScrollX = contentWidth - static_cast<float>(x2 - x1 - 16);
  maxScrollY = contentHeight - static_cast<float>(y2 - y1 - 16);
}

void Scrollbox::onScroll(float, float) { applyScrollOffsets(); }

void Scrollbox::applyScrollOffsets() {
  const int ox = static_cast<int>(scrollX);
  const int oy = static_cast<int>(scrollY);
  for (Control* child = firstChild; child; child = child->nextSibling) {
    child->offsetX = ox;
    child->offsetY = oy;
  }
}

void Scrollbox::layout() {
  int w = 1;
  int h = 1;
  for (Control* child = firstChild; child; child = child->nextSibling) {
    if (child->right > w) w = child->right;
    if (child->bottom > h) h = child->bottom;
  }
  setScrollingBounds(static_cast<float>(w), static_cast<float>(h));
  // Children added since the last scroll take the current position too.
  applyScrollOffsets();
}

void Scrollbox::render() {
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  drawOwnFrame();
  drawLine(x2 - 12, y1, x2 - 12, y2);
  drawLine(x1, y2 - 12, x2, y2 - 12);
  if (maxScrollY > 0.0f) {
    const int t = thumbStart(y1, y2 - y1 - 24, scrollY, maxScrollY);
    fillRect(x2 - 10, t + 2, x2 - 3, t + 9);
  }
  if (maxScrollX > 0.0f) {
    const int t = thumbStart(x1, x2 - x1 - 24, scrollX, maxScrollX);
    fillRect(t + 2, y2 - 10, t + 9, y2 - 3);
  }
  setColor(100, 114, 115, 255);
  fillRect(x1, y1 + 1, x2 - 13, y2 - 13);
  Control::render();
}

void Scrollbox::onMouseDown(int x, int y, int button) {
  focus();
  const float oldX = scrollX;
  const float oldY = scrollY;
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  if (button == 6 || button == 7) {
    const float step = button == 6 ? 20.0f : -20.0f;
    if (maxScrollY > 0.0f && x >= x1 && y <= y2 - 12) scrollY = clampScroll(scrollY + step, maxScrollY);
    if (maxScrollX > 0.0f && y >= y2 - 12 && x <= x2 - 12) scrollX = clampScroll(scrollX + step, maxScrollX);
    scrolled(oldX, oldY);
  } else if (button == 1) {
    if (maxScrollY > 0.0f && x >= x2 - 12 && y <= y2 - 12) {
      dragMode = 1;
    } else if (maxScrollX > 0.0f && y >= y2 - 12 && x <= x2 - 12) {
      dragMode = 2;
    } else {
      return;
    }
    setCapture(this);
    onMouseMoved(x, y);
  }
}

void Scrollbox::onMouseMoved(int x, int y) {
  if (dragMode == 0) return;
  const float oldX = scrollX;
  const float oldY = scrollY;
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  if (dragMode == 1)
    scrollY = dragPosition(y - y1 - 6, y2 - y1 - 24, maxScrollY);
  else
    scrollX = dragPosition(x - x1 - 6, x2 - x1 - 24, maxScrollX);
  scrolled(oldX, oldY);
}

void Scrollbox::onMouseUp(int, int, int) {
  if (dragMode != 0) {
    dragMode = 0;
    setCapture(nullptr);
  }
}
