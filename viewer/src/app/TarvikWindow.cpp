#include "app/TarvikWindow.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "app/BoardFit.h"
#include "app/FileActions.h"
#include "app/MainMenu.h"
#include "board/CXMLElement.h"
#include "board/CXMLWorld.h"
#include "drawing/BoardDocument.h"
#include "platform/ProgramLocation.h"
#include "render/PickWalk.h"
#include "scene/RenderSettings.h"
#include "zintulib.h"

TarvikWindow* viewerWindow = nullptr;

namespace {

bool toolkitMouse(int type, int button, int x, int y) { return handleMouseEvent(type, button, x, y); }

}  // namespace

void formatFps(float rate, char* text, int size) { std::snprintf(text, static_cast<size_t>(size), "%d", static_cast<int>(rate)); }

void hoverTimerCallback(TimerId id) {
  TarvikWindow* window = viewerWindow;
  if (!window) return;
  window->pickRequested = true;
  systemTimers().stop(id);
  window->hoverTimer = 0;
}

TarvikWindow::TarvikWindow(WindowHost& host, int width, int height, int x, int y, const char* title,
                           const char* boardFile, OpenedBoard* opened, const kicad::ModelFolders& modelFolders)
    : host(host), windowHeight(height), windowWidth(width), posX(x), posY(y), overlay(toolkitMouse) {
  renderOverlay = true;
  WindowGeometry geometry;
  geometry.x = x;
  geometry.y = y;
  geometry.width = width;
  geometry.height = height;
  host.openWindow(title, this, geometry);

  if (!initZintuApplication("Zintu Application", 800, 600, false)) {
    std::fputs("Cannot initialize Zintu", stdout);
    std::fflush(stdout);
  }
  glReady = false;

  board = new BoardDocument(installedAssetFolder());
  board->ModelFolders = modelFolders;
  board->BackgroundModels = true;
  board->DirectFirstDraw = true;
  // A board that cannot be opened at start-up leaves the view empty without a
  // message; one that is only partly read says so.
  const int loaded = opened ? board->adopt(std::move(*opened), boardFile) : board->load(boardFile);
  board->waitForModels(quietOpenMs);
  if (loaded > 0) showBoardLoadProblem(loaded, board->loadProblem());

  buildStatusWindows(*this);
  mainMenu = buildMainMenu();
  if (screen) screen->popupMenu = mainMenu;

  renderSettings.setDefaults();

  animator = new CameraAnimator(this);
  currentAnimator = animator;

  translation.set(0, 0, 0);
  rotation.set(360, 360, 360);
  const double opening = openingScale(0.4);
  scale.set(opening, opening, opening);
  pickedElement = nullptr;
  hoverTimer = 0;
  animator->start(&translation, &rotation, &scale, 10000);
}

void TarvikWindow::initGL() {
  renderer.initGL();
  glReady = true;
}

void TarvikWindow::display() {
  if (!glReady) initGL();
  fpsCounter.start();
  // Models read in the background join the board between frames.
  if (board) {
    board->pollModels();
    modelProgress.update(*board, windowWidth, windowHeight);
  }

  Camera camera;
  camera.translation = animator ? animator->currentTranslation() : Vector3();
  camera.rotation = animator ? animator->currentRotation() : Vector3();
  camera.scale = animator ? animator->currentScale() : Vector3();
  // While the camera walks (a drag, the wheel, a view change, the opening
  // walk) small parts may drop detail; the frame after the walk draws them in
  // full again.
  const bool moving = animator && animator->remainingSteps() > 0;
  renderer.drawFrame(camera, renderSettings, board, moving);

  if (pickRequested) pick();
  if (renderOverlay) renderZintu(pointerX, pointerY, 0.0f);

  if (fpsLabel) {
    char text[32];
    formatFps(fpsCounter.fps(), text, sizeof text);
    fpsLabel->setText(text);
  }

  renderer.flush();
  if (captureTarget) {
    renderer.readPixels(captureWidth, captureHeight, captureTarget);
    captureTarget = nullptr;
  }
  host.swapBuffers();
  fpsCounter.stop();
}

void TarvikWindow::idle() { display(); }

void TarvikWindow::keyboard(unsigned char key, int, int) { handleKeyEvent(3, key); }

void TarvikWindow::reshape(int width, int height) {
  windowWidth = width;
  windowHeight = height;
  renderer.resize(width, height);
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
  if (!overlay.overlayConsumed && state == pointer::kPressed &&
      (button == pointer::kWheelTowards || button == pointer::kWheelAway)) {
    double factor = button == pointer::kWheelTowards ? 1.25 : 0.8;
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
  bool left = buttonState[pointer::kLeft] == pointer::kPressed;
  bool right = buttonState[pointer::kRight] == pointer::kPressed;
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

void TarvikWindow::pick() {
  uint32_t name = 0;
  showPick(board && renderer.pick(board, pointerX, pointerY, name) ? board->elementForPickName(name) : nullptr);
}

void TarvikWindow::applyPickResult(const uint32_t* buffer, int size, int hits) {
  uint32_t name = 0;
  showPick(board && nearestHitName(buffer, size, hits, name) ? board->elementForPickName(name) : nullptr);
}

void TarvikWindow::showPick(CXMLElement* element) {
  pickedElement = element;
  if (pickLabel) {
    if (pickedElement) {
      std::vector<char> text(std::strlen(pickedElement->Name) + std::strlen(pickedElement->Value) + 3);
      std::snprintf(text.data(), text.size(), "%s  %s", pickedElement->Name, pickedElement->Value);
      pickLabel->setText(text.data());
    } else {
      pickLabel->setText("");
    }
  }
  renderer.setHighlight(pickedElement);
  pickRequested = false;
}

void TarvikWindow::clearPick() {
  pickedElement = nullptr;
  renderer.setHighlight(nullptr);
  if (pickLabel) pickLabel->setText("");
}

int TarvikWindow::loadBoard(const char* fileName) {
  // Cleared first: load releases the old board before it reads the new one.
  clearPick();
  if (!board) return -1;
  const int result = board->load(fileName);
  board->waitForModels(quietOpenMs);
  return result;
}

void TarvikWindow::setTargets(const Vector3& newTranslation, const Vector3& newRotation, const Vector3& newScale,
                              int durationMs) {
  translation = newTranslation;
  rotation = newRotation;
  scale = newScale;
  animator->start(&translation, &rotation, &scale, durationMs);
}

double TarvikWindow::openingScale(double defaultScale) const {
  const CXMLWorld* world = board && board->Reader ? board->Reader->Root : nullptr;
  if (!world || !world->Board) return defaultScale;
  return fittedScale(boardExtentOf(*world->Board), windowWidth, windowHeight, defaultScale);
}

void TarvikWindow::stopTimers() {
  TimerId pending = hoverTimer.exchange(0);
  if (pending != 0 && pending != kHoverStarting) systemTimers().stop(pending);
  if (animator) animator->halt();
  systemTimers().shutdown();
}
