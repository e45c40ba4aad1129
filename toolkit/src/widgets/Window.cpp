// Window: the toolkit's top-level container with a title bar.

#include "zintulib.h"

#include <GL/gl.h>
#include "widgets/WidgetText.h"

#include <cstdlib>

using zintu_widgets::copyText;
using zintu_widgets::replaceText;

Window::Window(const char* text) : Control(screen) { initWindow(text); }

Window::Window(Screen* parentScreen, const char* text) : Control(parentScreen) { initWindow(text); }

void Window::initWindow(const char* text) {
  caption = copyText(text);
  dragging = false;
  resizing = false;
  resizable = false;
  dragX = 0;
  dragY = 0;
  windowMenu = nullptr;
  icon = nullptr;
  minWidth = 50;
  minHeight = 25;
  place(10, 10, 200, 160);
  paddingLeft = 2;
  paddingRight = 2;
  paddingBottom = 2;
  paddingTop = fontHeight() + 6;
}

Window::~Window() {
  std::free(caption);
  caption = nullptr;
  if (icon) {
    delete icon;
    icon = nullptr;
  }
  if (windowMenu) {
    // A shown menu's panel hangs on the screen and refers back to the menu:
    // close it before the menu goes.
    windowMenu->hide();
    delete windowMenu;
    windowMenu = nullptr;
  }
}

void Window::setCaption(const char* text) { caption = replaceText(caption, text); }

void Window::render() {
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  const int titleBottom = y1 + fontHeight() + 2;

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  setColor(120, 134, 135, 204);
  fillRect(x1, y1, x2, titleBottom);
  setColor(100, 114, 115, 204);
  fillRect(x1, titleBottom, x2, y2);

  int cr, cg, cb;
  if (focused()) {
    setColor(220, 234, 235, 255);
    cr = 219, cg = 225, cb = 236;
  } else {
    setColor(129, 135, 146, 255);
    cr = 169, cg = 175, cb = 186;
  }
  drawRect(x1, y1, x2, y2);
  setColor(cr, cg, cb, 255);
  drawText(x1 + (x2 - x1) / 2 - textWidth(caption, -1) / 2, y1 + 1, caption, -1);
  glDisable(GL_BLEND);

  Control::render();

  if (resizable) {
    setColor(150, 164, 165, 255);
    drawLine(x2 - 10, y2, x2, y2 - 10);
  }
  if (icon) {
    icon->draw(x1 + 1, y1 + (titleBottom - y1) / 2 - static_cast<int>(icon->height) / 2);
  }
}

void Window::onMouseDown(int x, int y, int button) {
  if (button == 1) focus();
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  if (resizable && x >= x2 - 10 && y >= y2 - 10) {
    resizing = true;
    dragX = x;
    dragY = y;
  } else {
    if (icon && windowMenu) {
      const int titleBottom = y1 + fontHeight() + 2;
      const int iw = static_cast<int>(icon->width);
      const int ih = static_cast<int>(icon->height);
      const int iconTop = y1 + (titleBottom - y1) / 2 - ih / 2;
      if (x1 < x && x < x1 + iw && iconTop < y && y < iconTop + ih) {
        windowMenu->show(x1 + 4, iconTop + ih);
        return;
      }
    }
    dragging = true;
    dragX = x - x1;
    dragY = y - y1;
  }
  setCapture(this);
}

void Window::onMouseMoved(int x, int y) {
  if (dragging) {
    if (x > 32768) x = 0;
    if (y > 32768) y = 0;
    int nx = x - dragX;
    int ny = y - dragY;
    if (nx < 0) nx = 0;
    if (ny < 0) ny = 0;
    Screen* s = dynamic_cast<Screen*>(parent);
    if (s) {
      if ((right - left) + nx > s->width) nx = s->width - (right - left) - 1;
      if ((bottom - top) + ny > s->height) ny = s->height - (bottom - top) - 1;
    }
    move(nx, ny);
  }
  if (resizing) {
    resize((right - left) + x - dragX + 1, (bottom - top) + y - dragY + 1);
    dragX = x;
    dragY = y;
  }
}

void Window::onMouseUp(int, int, int) {
  if (dragging || resizing) {
    dragging = false;
    resizing = false;
    setCapture(nullptr);
  }
}
