#pragma once
// Base class of every window: one virtual operation per window-system event,
// each doing nothing unless a window overrides it. Mouse buttons and states
// arrive numbered as platform/PointerButtons.h says.

class PlatformWindow {
 public:
  int windowId = 0;  // GLUT id, stored by GlutApplication::createWindow

  virtual void display() {}
  virtual void idle() {}
  virtual void keyboard(unsigned char /*key*/, int /*x*/, int /*y*/) {}
  virtual void motion(int /*x*/, int /*y*/) {}
  virtual void mouse(int /*button*/, int /*state*/, int /*x*/, int /*y*/) {}
  virtual void passiveMotion(int /*x*/, int /*y*/) {}
  virtual void reshape(int /*width*/, int /*height*/) {}
  virtual void special(int /*key*/, int /*x*/, int /*y*/) {}
  virtual void visibility(int /*state*/) {}

 protected:
  // Windows are never deleted through this base; the destructor does nothing.
  ~PlatformWindow() = default;
};
