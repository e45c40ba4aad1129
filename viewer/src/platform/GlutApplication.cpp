#include "platform/GlutApplication.h"

#include <GL/freeglut.h>

#include <cstdlib>

#include "platform/GlutCallbacks.h"
#include "platform/PlatformWindow.h"

GlutApplication::GlutApplication() {
  if (glutGet(GLUT_INIT_STATE)) return;
  char arg0[] = "run";
  char* argv[] = {arg0, nullptr};
  int argc = 1;
  glutInit(&argc, argv);
}

int GlutApplication::createWindow(const char* title, PlatformWindow* window) {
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

void GlutApplication::openWindow(const char* title, PlatformWindow* window, const WindowGeometry& geometry) {
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
  glutInitWindowSize(geometry.width, geometry.height);
  glutInitWindowPosition(geometry.x, geometry.y);
  createWindow(title, window);
}

void GlutApplication::swapBuffers() { glutSwapBuffers(); }

WindowGeometry GlutApplication::geometry() {
  WindowGeometry g;
  g.x = glutGet(GLUT_WINDOW_X);
  g.y = glutGet(GLUT_WINDOW_Y);
  g.width = glutGet(GLUT_WINDOW_WIDTH);
  g.height = glutGet(GLUT_WINDOW_HEIGHT);
  return g;
}

void GlutApplication::enterFullscreen() { glutFullScreen(); }

void GlutApplication::place(const WindowGeometry& geometry) {
  glutPositionWindow(geometry.x, geometry.y);
  glutReshapeWindow(geometry.width, geometry.height);
}

void GlutApplication::quit(int status) { std::exit(status); }
