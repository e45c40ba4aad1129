#include "app/MenuActions.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "app/TarvikWindow.h"
#include "drawing/BoardDocument.h"

bool isFullscreen = false;
SavedGeometry savedGeometry;

void formatVersion(char* text, int size) { std::snprintf(text, static_cast<size_t>(size), "version %d.%d%s", 0, 1, ".0"); }

const char* buildStamp() { return __DATE__ " - " __TIME__; }

void ResetAction::run(Control*) {
  if (!viewerWindow) return;
  viewerWindow->setTargets(Vector3(0, 0, 0), Vector3(360, 360, 360), Vector3(1, 1, 1), 2000);
}

void FullscreenAction::run(Control*) {
  if (!isFullscreen) {
    savedGeometry.x = glutGet(GLUT_WINDOW_X);
    savedGeometry.y = glutGet(GLUT_WINDOW_Y);
    savedGeometry.width = glutGet(GLUT_WINDOW_WIDTH);
    savedGeometry.height = glutGet(GLUT_WINDOW_HEIGHT);
    glutFullScreen();
    isFullscreen = true;
  } else {
    glutPositionWindow(savedGeometry.x, savedGeometry.y);
    glutReshapeWindow(savedGeometry.width, savedGeometry.height);
    isFullscreen = false;
  }
}

void AboutAction::run(Control*) {
  Window* about = new Window("About");
  about->resize(200, 150);
  about->center(true, true);
  new Label(about, 10, 0, "Tarvik 3d viewer");
  new Label(about, 10, 15, "by the Tarvik developers");
  char version[32];
  formatVersion(version, sizeof version);
  new Label(about, 10, 30, version);
  new Label(about, 10, 45, buildStamp());
  Button* ok = new Button(about, 10, 90, 180, 110, "OK", nullptr);
  ok->clickAction = new AboutOkAction();
  about->makeExclusive();
}

void AboutOkAction::run(Control* sender) {
  if (sender && sender->parent) delete sender->parent;
}

void QuitAction::run(Control*) {
  if (viewerWindow) {
    viewerWindow->stopTimers();
    delete viewerWindow->board;
    viewerWindow->board = nullptr;
  }
  std::exit(0);
}
