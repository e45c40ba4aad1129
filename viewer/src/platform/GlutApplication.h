#pragma once
// The process-wide GLUT application: initialises GLUT, creates windows and
// registers the callbacks that dispatch GLUT events to GlutWindow objects.

class GlutWindow;

class GlutApplication {
 public:
  // Initialises GLUT with the single argument "run"; the program's own command
  // line never reaches GLUT. A GLUT that is already initialised is reused.
  GlutApplication();

  // Creates a GLUT window with the display mode, size and position given to
  // GLUT beforehand, records it in the registry and registers the nine
  // callbacks with it. Returns the GLUT window id.
  int createWindow(const char* title, GlutWindow* window);

  void setIdleWindow();  // the current GLUT window receives idle calls
  void enableIdle();
  void mainLoop();       // does not return
};
