#include "FrameSetup.h"

#include <GL/glut.h>

namespace {

void displayNothing() {}

}  // namespace

bool openBenchWindow(int width, int height) {
  int argc = 1;
  char arg0[] = "tarvik_frame_bench";
  char* argv[] = {arg0, nullptr};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
  glutInitWindowSize(width, height);
  glutInitWindowPosition(200, 200);
  if (glutCreateWindow("frame bench") <= 0) return false;
  glutDisplayFunc(displayNothing);
  return true;
}
