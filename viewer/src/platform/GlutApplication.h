#pragma once
// The process-wide GLUT application: initialises GLUT, creates windows and
// registers the callbacks that dispatch GLUT events to PlatformWindow objects.

#include "platform/WindowHost.h"

class PlatformWindow;

class GlutApplication : public WindowHost {
 public:
  // Initialises GLUT with the single argument "run"; the program's own command
  // line never reaches GLUT. A GLUT that is already initialised is reused.
  GlutApplication();

  // Creates a GLUT window with the display mode, size and position given to
  // GLUT beforehand, records it in the registry and registers the nine
  // callbacks with it. Returns the GLUT window id.
  int createWindow(const char* title, PlatformWindow* window);

  void openWindow(const char* title, PlatformWindow* window, const WindowGeometry& geometry) override;
  void swapBuffers() override;
  WindowGeometry geometry() override;
  void enterFullscreen() override;
  void place(const WindowGeometry& geometry) override;
  [[noreturn]] void quit(int status) override;

  void setIdleWindow();  // the current GLUT window receives idle calls
  void enableIdle();
  void mainLoop();       // does not return
};
