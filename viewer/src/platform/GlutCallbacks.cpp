#include "platform/GlutCallbacks.h"

#include <GL/glut.h>

#include "platform/PlatformWindow.h"
#include "platform/PointerButtons.h"

// GLUT's button states are the viewer's.
static_assert(GLUT_DOWN == pointer::kPressed && GLUT_UP == pointer::kReleased, "button states");

namespace glut_callbacks {

namespace {
PlatformWindow* windowTable[kMaxWindows] = {};
int idleWindowId = 0;
bool idleEnabled = false;

PlatformWindow* currentWindow() { return windowFor(glutGetWindow()); }
}  // namespace

void registerWindow(int id, PlatformWindow* window) {
  if (id >= 0 && id < kMaxWindows) windowTable[id] = window;
}

PlatformWindow* windowFor(int id) { return id >= 0 && id < kMaxWindows ? windowTable[id] : nullptr; }

void setIdleWindowId(int id) { idleWindowId = id; }
void setIdleEnabled(bool enabled) { idleEnabled = enabled; }

int translateButton(int glutButton) {
  switch (glutButton) {
    case 0:
    case 1:
    case 2:
      return glutButton;
    case 3:
      return pointer::kWheelAway;
    case 4:
      return pointer::kWheelTowards;
    default:
      return -1;
  }
}

void display() {
  if (PlatformWindow* w = currentWindow()) w->display();
}

void idle() {
  if (!idleEnabled || idleWindowId == 0) return;
  PlatformWindow* w = windowFor(idleWindowId);
  if (!w) return;
  glutSetWindow(idleWindowId);
  w->idle();
}

void keyboard(unsigned char key, int x, int y) {
  if (PlatformWindow* w = currentWindow()) w->keyboard(key, x, y);
}

void special(int key, int x, int y) {
  if (PlatformWindow* w = currentWindow()) w->special(key, x, y);
}

void mouse(int button, int state, int x, int y) {
  int translated = translateButton(button);
  if (translated < 0) return;
  if (PlatformWindow* w = currentWindow()) w->mouse(translated, state, x, y);
}

void motion(int x, int y) {
  if (PlatformWindow* w = currentWindow()) w->motion(x, y);
}

void passiveMotion(int x, int y) {
  if (PlatformWindow* w = currentWindow()) w->passiveMotion(x, y);
}

void reshape(int width, int height) {
  if (PlatformWindow* w = currentWindow()) w->reshape(width, height);
}

void visibility(int state) {
  if (PlatformWindow* w = currentWindow()) w->visibility(state);
}

}  // namespace glut_callbacks
