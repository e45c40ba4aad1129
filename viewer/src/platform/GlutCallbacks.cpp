#include "platform/GlutCallbacks.h"

#include <GL/glut.h>

#include "platform/GlutWindow.h"

namespace glut_callbacks {

namespace {
GlutWindow* windowTable[kMaxWindows] = {};
int idleWindowId = 0;
bool idleEnabled = false;

GlutWindow* currentWindow() { return windowFor(glutGetWindow()); }
}  // namespace

void registerWindow(int id, GlutWindow* window) {
  if (id >= 0 && id < kMaxWindows) windowTable[id] = window;
}

GlutWindow* windowFor(int id) { return id >= 0 && id < kMaxWindows ? windowTable[id] : nullptr; }

void setIdleWindowId(int id) { idleWindowId = id; }
void setIdleEnabled(bool enabled) { idleEnabled = enabled; }

int translateButton(int glutButton) {
  switch (glutButton) {
    case 0:
    case 1:
    case 2:
      return glutButton;
    case 3:
      return 6;
    case 4:
      return 5;
    default:
      return -1;
  }
}

void display() {
  if (GlutWindow* w = currentWindow()) w->display();
}

void idle() {
  if (!idleEnabled || idleWindowId == 0) return;
  GlutWindow* w = windowFor(idleWindowId);
  if (!w) return;
  glutSetWindow(idleWindowId);
  w->idle();
}

void keyboard(unsigned char key, int x, int y) {
  if (GlutWindow* w = currentWindow()) w->keyboard(key, x, y);
}

void special(int key, int x, int y) {
  if (GlutWindow* w = currentWindow()) w->special(key, x, y);
}

void mouse(int button, int state, int x, int y) {
  int translated = translateButton(button);
  if (translated < 0) return;
  if (GlutWindow* w = currentWindow()) w->mouse(translated, state, x, y);
}

void motion(int x, int y) {
  if (GlutWindow* w = currentWindow()) w->motion(x, y);
}

void passiveMotion(int x, int y) {
  if (GlutWindow* w = currentWindow()) w->passiveMotion(x, y);
}

void reshape(int width, int height) {
  if (GlutWindow* w = currentWindow()) w->reshape(width, height);
}

void visibility(int state) {
  if (GlutWindow* w = currentWindow()) w->visibility(state);
}

}  // namespace glut_callbacks
