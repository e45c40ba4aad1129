// zintu_demo: a GLUT host for the widget toolkit. It draws a plain
// background, hands every mouse and key event to the toolkit and draws the
// toolkit over it.

#include <GL/freeglut.h>
#include <zintulib.h>

#include <cstdio>

#include "DemoScene.h"

namespace {

DemoScene* demoScene = nullptr;
int pointerX = 0;
int pointerY = 0;

void display() {
  glClearColor(0.16f, 0.22f, 0.28f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  renderZintu(pointerX, pointerY, 0.0f);
  glutSwapBuffers();
}

void reshape(int w, int h) {
  glViewport(0, 0, w, h);
  resizeZintu();
  glutPostRedisplay();
}

// GLUT buttons 0..2 are the toolkit's 1..3; the wheel (GLUT 3 up, 4 down)
// becomes 7 and 6, so that turning it down scrolls down.
int toolkitButton(int glutButton) {
  switch (glutButton) {
    case GLUT_LEFT_BUTTON: return 1;
    case GLUT_MIDDLE_BUTTON: return 2;
    case GLUT_RIGHT_BUTTON: return 3;
    case 3: return 7;
    case 4: return 6;
    default: return 0;
  }
}

// A popup menu opens where the pointer was at the last frame, so every mouse
// event first draws a frame with the pointer where the event happened.
void mouse(int button, int state, int x, int y) {
  pointerX = x;
  pointerY = y;
  display();
  const int b = toolkitButton(button);
  if (b != 0) handleMouseEvent(state == GLUT_DOWN ? ZintuMouseDown : ZintuMouseUp, b, x, y);
  glutPostRedisplay();
}

void motion(int x, int y) {
  pointerX = x;
  pointerY = y;
  handleMouseEvent(ZintuMouseMove, 0, x, y);
  glutPostRedisplay();
}

void keyDown(unsigned char key, int, int) {
  handleKeyEvent(ZintuKeyDown, key);
  glutPostRedisplay();
}

void keyUp(unsigned char key, int, int) {
  handleKeyEvent(ZintuKeyUp, key);
  glutPostRedisplay();
}

}  // namespace

int main(int argc, char** argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowPosition(0, 0);
  glutInitWindowSize(800, 600);
  glutCreateWindow("Zintu Demo");
  glViewport(0, 0, 800, 600);
  if (!initZintuApplication("Zintu Demo", 800, 600, false)) {
    std::printf("Cannot initialize Zintu\n");
    return 1;
  }
  // The scene lives as long as the process; Quit ends it with exit().
  demoScene = new DemoScene();
  demoScene->build();

  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutMouseFunc(mouse);
  glutMotionFunc(motion);
  glutPassiveMotionFunc(motion);
  glutKeyboardFunc(keyDown);
  glutKeyboardUpFunc(keyUp);
  glutMainLoop();
  return 0;
}
