#include "app/TarvikWindow.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/MainMenu.h"
#include "app/PickWalk.h"
#include "board/BoardDocument.h"
#include "board/BoardScene.h"
#include "board/CXMLElement.h"
#include "platform/GlutApplication.h"
#include "scene/RenderSettings.h"
#include "zintulib.h"

TarvikWindow* viewerWindow = nullptr;

namespace {

bool toolkitMouse(int type, int button, int x, int y) { return handleMouseEvent(type, button, x, y); }

constexpr double kFieldOfView = 45.0;
constexpr double kNear = 0.1;
constexpr double kFar = 50.9;

}  // namespace

void formatFps(float rate, char* text, int size) { std::snprintf(text, static_cast<size_t>(size), "%d", static_cast<int>(rate)); }

void hoverTimerCallback(TimerId id) {
  TarvikWindow* window = viewerWindow;
  if (!window) return;
  window->pickRequested = true;
  systemTimers().stop(id);
  window->hoverTimer = 0;
}

TarvikWindow::TarvikWindow(GlutApplication& application, int width, int height, int x, int y, const char* title,
                           const char* boardFile)
    : windowHeight(height), windowWidth(width), posX(x), posY(y), overlay(toolkitMouse) {
  renderOverlay = true;
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
  glutInitWindowSize(width, height);
  glutInitWindowPosition(x, y);
  application.createWindow(title, this);

  if (!initZintuApplication("Zintu Application", 800, 600, false)) {
    std::fputs("Cannot initialize Zintu", stdout);
    std::fflush(stdout);
  }
  glReady = false;

  board = new BoardDocument();
  board->load(boardFile);

  buildStatusWindows(*this);
  mainMenu = buildMainMenu();
  if (screen) screen->popupMenu = mainMenu;

  renderSettings.setDefaults();

  animator = new CameraAnimator(this);
  currentAnimator = animator;

  translation.set(0, 0, 0);
  rotation.set(360, 360, 360);
  scale.set(0.4, 0.4, 0.4);
  pickedElement = nullptr;
  hoverTimer = 0;
  animator->start(&translation, &rotation, &scale, 10000);
}

void TarvikWindow::initGL() {
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_DEPTH_TEST);
  glShadeModel(GL_SMOOTH);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_NORMALIZE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

  const GLfloat mainAmbient[] = {0, 0, 0, 1};
  const GLfloat mainDiffuse[] = {0.8f, 0.8f, 0.8f, 0.1f};
  const GLfloat mainSpecular[] = {0, 0, 0.01f, 0};
  glLightfv(GL_LIGHT1, GL_AMBIENT, mainAmbient);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, mainDiffuse);
  glLightfv(GL_LIGHT1, GL_SPECULAR, mainSpecular);
  glEnable(GL_LIGHT1);

  const GLfloat highAmbient[] = {0, 0, 1, 1};
  const GLfloat highDiffuse[] = {1, 1, 0, 1};
  const GLfloat highSpecular[] = {0, 0, 0.01f, 0};
  const GLfloat highDirection[] = {0.01f, 0.01f, -1};
  glLightfv(GL_LIGHT2, GL_AMBIENT, highAmbient);
  glLightfv(GL_LIGHT2, GL_DIFFUSE, highDiffuse);
  glLightfv(GL_LIGHT2, GL_SPECULAR, highSpecular);
  glLightf(GL_LIGHT2, GL_SPOT_CUTOFF, 1.0f);
  glLightf(GL_LIGHT2, GL_SPOT_EXPONENT, 96.0f);
  glLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, highDirection);
  glReady = true;
}

void TarvikWindow::display() {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (!glReady) initGL();
  fpsCounter.start();

  const GLfloat lightPosition[] = {static_cast<GLfloat>(renderSettings.lightPosition[0] - 0.5),
                                   static_cast<GLfloat>(renderSettings.lightPosition[1] - 0.5),
                                   static_cast<GLfloat>(renderSettings.lightPosition[2] - 0.5), 0.0f};
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0.8f, 0.8f, 0.8f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glTranslated(0, 0, -1);
  if (renderSettings.track) glLightfv(GL_LIGHT1, GL_POSITION, lightPosition);

  Vector3 s = animator ? animator->currentScale() : Vector3();
  Vector3 r = animator ? animator->currentRotation() : Vector3();
  Vector3 t = animator ? animator->currentTranslation() : Vector3();
  glScaled(s.x, s.y, s.z);
  glRotated(r.x, 1, 0, 0);
  glRotated(r.y, 0, 1, 0);
  glRotated(r.z, 0, 0, 1);
  glTranslated(t.x, -t.y, t.z);

  if (!renderSettings.track) glLightfv(GL_LIGHT1, GL_POSITION, lightPosition);
  if (renderSettings.lights) {
    glEnable(GL_LIGHTING);
  } else {
    glDisable(GL_LIGHTING);
  }
  glShadeModel(GL_SMOOTH);

  glPushMatrix();
  if (board) board->draw();
  glPopMatrix();
  glFlush();

  if (pickRequested) pick(viewport);
  if (renderOverlay) renderZintu(pointerX, pointerY, 0.0f);

  if (fpsLabel) {
    char text[32];
    formatFps(fpsCounter.fps(), text, sizeof text);
    fpsLabel->setText(text);
  }

  glFlush();
  if (captureTarget) {
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, captureWidth, captureHeight, GL_RGB, GL_UNSIGNED_BYTE, captureTarget);
    captureTarget = nullptr;
  }
  glutSwapBuffers();
  fpsCounter.stop();
}

void TarvikWindow::idle() { display(); }

void TarvikWindow::keyboard(unsigned char key, int, int) { handleKeyEvent(3, key); }

void TarvikWindow::reshape(int width, int height) {
  windowWidth = width;
  windowHeight = height;
  glViewport(0, 0, width, height);
  // A zero height (a minimised window) has no aspect ratio: the projection
  // keeps its last value until the window has a size again.
  if (height > 0) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(kFieldOfView, static_cast<double>(width) / static_cast<double>(height), kNear, kFar);
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  resizeZintu();
  display();
}

void TarvikWindow::mouse(int button, int state, int x, int y) {
  if (button < 0 || button >= kButtons) return;
  display();
  panLastX = x;
  panLastY = y;
  zoomLastY = y;
  rotateLastX = x;
  rotateLastY = y;
  buttonState[button] = state;
  pointerX = x;
  pointerY = y;
  overlay.button(button, x, y);
  if (!overlay.overlayConsumed && state == 0 && (button == 5 || button == 6)) {
    double factor = button == 5 ? 1.25 : 0.8;
    double s = scale.x * factor;
    scale.set(s, s, s);
    animator->start(&translation, &rotation, &scale, 500);
  }
  overlay.finishButton(button);
}

void TarvikWindow::motion(int x, int y) {
  display();
  overlay.move(x, y);
  if (overlay.overlayConsumed) return;
  bool left = buttonState[0] == 0;
  bool right = buttonState[2] == 0;
  if (left && right) {
    double s = scale.x + (y - zoomLastY) / 200.0;
    scale.set(s, s, s);
    zoomLastY = y;
    animator->start(&translation, &rotation, &scale, 20);
  } else if (left) {
    translation.x += (x - panLastX) / 500.0;
    translation.y += (y - panLastY) / 500.0;
    panLastX = x;
    panLastY = y;
    animator->start(&translation, &rotation, &scale, 20);
  } else if (right) {
    rotation.y += (x - rotateLastX) * 0.5;
    rotateLastX = x;
    rotation.x += (y - rotateLastY) * 0.5;
    rotateLastY = y;
    animator->start(&translation, &rotation, &scale, 20);
  }
}

void TarvikWindow::passiveMotion(int x, int y) {
  display();
  if ((x != pointerX || y != pointerY) && hoverTimer == 0) startHoverTimer();
  pointerX = x;
  pointerY = y;
  overlay.move(x, y);
}

void TarvikWindow::startHoverTimer() {
  // Marked pending before the start, so that a callback firing before the id
  // is stored clears the mark for good.
  hoverTimer = kHoverStarting;
  TimerId id = systemTimers().start(kHoverDelayMs, false, hoverTimerCallback);
  TimerId expected = kHoverStarting;
  hoverTimer.compare_exchange_strong(expected, id);  // id 0 (start failed) frees the mark too
}

void TarvikWindow::pick(const GLint viewport[4]) {
  std::vector<GLuint> buffer(kSelectBufferSize, 0);
  glSelectBuffer(kSelectBufferSize, buffer.data());
  glRenderMode(GL_SELECT);
  glInitNames();

  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  GLint pickViewport[4] = {viewport[0], viewport[1], viewport[2], viewport[3]};
  gluPickMatrix(pointerX, viewport[3] - pointerY, 1, 1, pickViewport);
  double aspect = viewport[3] > 0 ? static_cast<double>(viewport[2]) / viewport[3] : 1.0;
  gluPerspective(kFieldOfView, aspect, kNear, kFar);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  if (board) board->draw();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glFlush();
  int hits = glRenderMode(GL_RENDER);
  applyPickResult(buffer.data(), kSelectBufferSize, hits);
}

void TarvikWindow::applyPickResult(const uint32_t* buffer, int size, int hits) {
  pickedElement = nullptr;
  selectedElement = nullptr;
  uint32_t name = 0;
  if (board && nearestHitName(buffer, size, hits, name)) pickedElement = board->elementForPickName(name);
  if (pickLabel) {
    if (pickedElement) {
      std::vector<char> text(std::strlen(pickedElement->Name) + std::strlen(pickedElement->Value) + 3);
      std::snprintf(text.data(), text.size(), "%s  %s", pickedElement->Name, pickedElement->Value);
      pickLabel->setText(text.data());
    } else {
      pickLabel->setText("");
    }
  }
  selectedElement = pickedElement;
  pickRequested = false;
}

void TarvikWindow::clearPick() {
  pickedElement = nullptr;
  selectedElement = nullptr;
  if (pickLabel) pickLabel->setText("");
}

int TarvikWindow::loadBoard(const char* fileName) {
  // Cleared first: load releases the old board before it reads the new one.
  clearPick();
  return board ? board->load(fileName) : -1;
}

void TarvikWindow::setTargets(const Vector3& newTranslation, const Vector3& newRotation, const Vector3& newScale,
                              int durationMs) {
  translation = newTranslation;
  rotation = newRotation;
  scale = newScale;
  animator->start(&translation, &rotation, &scale, durationMs);
}

void TarvikWindow::stopTimers() {
  TimerId pending = hoverTimer.exchange(0);
  if (pending != 0 && pending != kHoverStarting) systemTimers().stop(pending);
  if (animator) animator->halt();
  systemTimers().shutdown();
}
