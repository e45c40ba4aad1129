#include "platform/GlutApplication.h"

#include <GL/freeglut.h>

#include "platform/GlutCallbacks.h"
#include "platform/GlutWindow.h"

GlutApplication::GlutApplication() {
  if (glutGet(GLUT_INIT_STATE)) return;
  char arg0[] = "run";
  char* argv[] = {arg0, nullptr};
  int argc = 1;
  glutInit(&argc, argv);
}

int GlutApplication::createWindow(const char* title, GlutWindow* window) {
  int id = glutCreateWindow(title);
  window->windowId = id;
  glut_callbacks::registerWindow(id, window);
  glutDisplayFunc(glut_callbacks::display);
  glutIdleFunc(glut_callbacks::idle);
  glutKeyboardFunc(glut_callbacks::keyboard);
  glutSpecialFunc(glut_callbacks::special);
  glutMouseFunc(glut_callbacks::mouse);
  glutMotionFunc(glut_callbacks::motion);
  glutPassiveMotionFunc(glut_callbacks::passiveMotion);
  glutReshapeFunc(glut_callbacks::reshape);
  glutVisibilityFunc(glut_callbacks::visibility);
  return id;
}

void GlutApplication::setIdleWindow() { glut_callbacks::setIdleWindowId(glutGetWindow()); }

void GlutApplication::enableIdle() { glut_callbacks::setIdleEnabled(true); }

void GlutApplication::mainLoop() { glutMainLoop(); }
