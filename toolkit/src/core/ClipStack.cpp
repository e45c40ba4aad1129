// The clip stack: nested rectangles that limit drawing through the scissor box.
#include <GL/gl.h>

#include <algorithm>

#include "zintulib.h"

namespace {

// One clip rectangle (window pixels, inclusive, top-left origin) and the one below it.
struct ClipRect {
  int x1, y1, x2, y2;
  ClipRect* next;
};

ClipRect* clipTop = nullptr;

// The screen's size, or the viewport's while there is no screen.
void screenSize(int& w, int& h) {
  if (screen) {
    w = screen->width;
    h = screen->height;
    return;
  }
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  w = viewport[2];
  h = viewport[3];
}

void scissorWholeScreen() {
  int w, h;
  screenSize(w, h);
  glScissor(0, 0, w, h);
}

}  // namespace

void setScissor(int x1, int y1, int x2, int y2) {
  int w, h;
  screenSize(w, h);
  if (x2 < x1 || y2 < y1) {
    // An empty rectangle shows nothing (a negative size would be refused by
    // GL and leave the previous, larger box in force).
    glScissor(x1, h - y1, 0, 0);
    return;
  }
  glScissor(x1, h - y2 - 2, x2 - x1 + 1, y2 - y1 + 2);
}

void pushClip(int x1, int y1, int x2, int y2) {
  if (clipTop) {
    x1 = std::max(x1, clipTop->x1);
    y1 = std::max(y1, clipTop->y1);
    x2 = std::min(x2, clipTop->x2);
    y2 = std::min(y2, clipTop->y2);
  }
  clipTop = new ClipRect{x1, y1, x2, y2, clipTop};
  setScissor(x1, y1, x2, y2);
}

void popClip() {
  if (!clipTop) {
    scissorWholeScreen();
    return;
  }
  ClipRect* old = clipTop;
  clipTop = old->next;
  delete old;
  if (clipTop)
    setScissor(clipTop->x1, clipTop->y1, clipTop->x2, clipTop->y2);
  else
    scissorWholeScreen();
}

void resetClip() {
  scissorWholeScreen();
  while (clipTop) {
    ClipRect* old = clipTop;
    clipTop = old->next;
    delete old;
  }
}
