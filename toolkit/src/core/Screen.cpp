// Screen: the root control covering the whole viewport.
#include <GL/gl.h>

#include "zintulib.h"

Screen* screen = nullptr;

namespace {

void readViewport(Screen* s) {
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  s->width = viewport[2];
  s->height = viewport[3];
  s->right = viewport[2] - 1;
  s->bottom = viewport[3] - 1;
}

}  // namespace

Screen::Screen() : Control(nullptr), width(0), height(0), mouseX(0), mouseY(0) { readViewport(this); }

Screen::~Screen() {
  // Leave no dangling current screen: the entry points test it.
  if (screen == this) screen = nullptr;
}

Screen* Screen::makeCurrent() {
  Screen* previous = screen;
  screen = this;
  readViewport(this);
  return previous;
}

void resizeZintu() {
  if (screen) readViewport(screen);
}
