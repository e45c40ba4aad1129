#include "testing/GlContext.h"

#include <GL/glut.h>
#include <GL/freeglut_ext.h>

#include <cstdlib>

namespace testing_support {

namespace {
int window = 0;
void displayNothing() {}
}  // namespace

bool ensureGlContext(int width, int height) {
  if (!std::getenv("DISPLAY")) return false;
  if (window == 0) {
    int argc = 1;
    char arg0[] = "test";
    char* argv[] = {arg0, nullptr};
    // The viewer's own GLUT start-up may have run in this process already.
    if (!glutGet(GLUT_INIT_STATE)) glutInit(&argc, argv);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(1024, 768);
    glutInitWindowPosition(0, 0);
    window = glutCreateWindow("test");
    glutDisplayFunc(displayNothing);
    glutMainLoopEvent();
  }
  glutSetWindow(window);
  glDrawBuffer(GL_BACK);
  glReadBuffer(GL_BACK);
  resetMatrices(width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return true;
}

void resetMatrices(int width, int height) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

}  // namespace testing_support
