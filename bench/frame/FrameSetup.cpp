#include "FrameSetup.h"

#include <GL/glut.h>
#include <GL/glu.h>

#include "scene/RenderSettings.h"

namespace {

int windowWidth = 0;
int windowHeight = 0;

void displayNothing() {}

void applyProjection() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45, static_cast<double>(windowWidth) / windowHeight, 0.1, 50.9);
  glMatrixMode(GL_MODELVIEW);
}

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
  windowWidth = width;
  windowHeight = height;
  glViewport(0, 0, width, height);
  applyProjection();
  return true;
}

void initViewerGl() {
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_DEPTH_TEST);
  glShadeModel(GL_SMOOTH);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);  // as the overlay leaves it from the second frame on
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_NORMALIZE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLfloat ambient1[] = {0, 0, 0, 1}, diffuse1[] = {0.8f, 0.8f, 0.8f, 0.1f}, specular[] = {0, 0, 0.01f, 0};
  glLightfv(GL_LIGHT1, GL_AMBIENT, ambient1);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse1);
  glLightfv(GL_LIGHT1, GL_SPECULAR, specular);
  glEnable(GL_LIGHT1);
  const GLfloat ambient2[] = {0, 0, 1, 1}, diffuse2[] = {1, 1, 0, 1}, direction[] = {0.01f, 0.01f, -1};
  glLightfv(GL_LIGHT2, GL_AMBIENT, ambient2);
  glLightfv(GL_LIGHT2, GL_DIFFUSE, diffuse2);
  glLightfv(GL_LIGHT2, GL_SPECULAR, specular);
  glLightf(GL_LIGHT2, GL_SPOT_CUTOFF, 1.0f);
  glLightf(GL_LIGHT2, GL_SPOT_EXPONENT, 96);
  glLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, direction);
}

void beginFrame() {
  const RenderSettings& s = renderSettings;
  const GLfloat light[] = {static_cast<GLfloat>(s.lightPosition[0] - 0.5),
                           static_cast<GLfloat>(s.lightPosition[1] - 0.5),
                           static_cast<GLfloat>(s.lightPosition[2] - 0.5), 0};
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0.8f, 0.8f, 0.8f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glTranslated(0, 0, -1);
  if (s.track) glLightfv(GL_LIGHT1, GL_POSITION, light);
  glScaled(0.4, 0.4, 0.4);
  glRotated(360, 1, 0, 0);
  glRotated(360, 0, 1, 0);
  glRotated(360, 0, 0, 1);
  if (!s.track) glLightfv(GL_LIGHT1, GL_POSITION, light);
  if (s.lights)
    glEnable(GL_LIGHTING);
  else
    glDisable(GL_LIGHTING);
  glShadeModel(GL_SMOOTH);
}

unsigned int pickPass(int x, int y, void (*draw)(void*), void* context) {
  GLuint buffer[1024];
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glSelectBuffer(1024, buffer);
  glRenderMode(GL_SELECT);
  glInitNames();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluPickMatrix(x, viewport[3] - y, 1, 1, viewport);
  gluPerspective(45, static_cast<double>(viewport[2]) / viewport[3], 0.1, 50.9);
  glMatrixMode(GL_MODELVIEW);
  draw(context);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glFlush();
  const GLint hits = glRenderMode(GL_RENDER);
  unsigned int best = 0;
  GLuint bestDepth = 0xffffffffu;
  const GLuint* p = buffer;
  for (GLint i = 0; i < hits; ++i) {
    const GLuint names = p[0], minDepth = p[1];
    for (GLuint k = 0; k < names; ++k)
      if (minDepth < bestDepth) {
        bestDepth = minDepth;
        best = p[3 + k];
      }
    p += 3 + names;
  }
  return best;
}
