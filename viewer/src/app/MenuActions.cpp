/*
 * Holds the full-screen state that FullscreenAction toggles, and the menu commands that need no
 * dialog.
 */
#include "app/MenuActions.h"

#include <cstdio>
#include <cstdlib>

#include "app/TarvikWindow.h"
#include "drawing/BoardDocument.h"

bool isFullscreen = false;
SavedGeometry savedGeometry;

// The version text is built from fixed numbers, so it never changes between builds.
void formatVersion(char* text, int size) { std::snprintf(text, static_cast<size_t>(size), "version %d.%d%s", 0, 1, ".0"); }

const char* buildStamp() { return __DATE__ " - " __TIME__; }

void ResetAction::run(Control*) {
  if (!viewerWindow) return;
  const double scale = viewerWindow->openingScale(1);
  viewerWindow->setTargets(Vector3(0, 0, 0), Vector3(360, 360, 360), Vector3(scale, scale, scale), 2000);
}

void FullscreenAction::run(Control*) {
  if (!viewerWindow) return;
  if (!isFullscreen) {
    // The geometry is saved before entering full screen, and leaving restores it. isFullscreen
    // changes only here, so this action is what tracks the toggle.
    savedGeometry = viewerWindow->host.geometry();
    viewerWindow->host.enterFullscreen();
    isFullscreen = true;
  } else {
    viewerWindow->host.place(savedGeometry);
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
  // Deletes the OK button's parent, the About window.
  if (sender && sender->parent) delete sender->parent;
}

void QuitAction::run(Control*) {
  if (viewerWindow) {
    // The timers are stopped before the board is deleted and its pointer cleared. std::exit(0)
    // runs even when there is no window.
    viewerWindow->stopTimers();
    delete viewerWindow->board;
    viewerWindow->board = nullptr;
    viewerWindow->host.quit(0);
  }
  std::exit(0);
}
