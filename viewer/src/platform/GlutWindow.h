#pragma once
// Base class of every GLUT window: one virtual operation per GLUT callback,
// each doing nothing unless a window overrides it.

class GlutWindow {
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
  ~GlutWindow() = default;
};
