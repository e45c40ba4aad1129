#pragma once
// The menu commands that need no dialog of their own: Reset, Fullscreen,
// About and Quit.

#include "platform/WindowHost.h"
#include "zintulib.h"

// Glides the camera back to the front view at scale 1 (smaller for a board
// too large for it: TarvikWindow::openingScale) in two seconds.
class ResetAction : public Action {
 public:
  void run(Control* sender) override;
};

// Enters full screen, or returns to the geometry saved on entering it.
class FullscreenAction : public Action {
 public:
  void run(Control* sender) override;
};

// Opens a new modal About window.
class AboutAction : public Action {
 public:
  void run(Control* sender) override;
};

// Closes the About window that holds the sender.
class AboutOkAction : public Action {
 public:
  void run(Control* sender) override;
};

// Stops the timers, releases the board and ends the process with status 0.
class QuitAction : public Action {
 public:
  void run(Control* sender) override;
};

// Full-screen state: the window's geometry before it entered full screen.
using SavedGeometry = WindowGeometry;
extern bool isFullscreen;
extern SavedGeometry savedGeometry;

// The About window's version line, "version 0.1.0".
void formatVersion(char* text, int size);
// The build's date and time, "Mon dd yyyy - hh:mm:ss".
const char* buildStamp();
