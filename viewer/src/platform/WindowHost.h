#pragma once
// What the viewer asks of the window system: opening its window, showing a
// finished frame, the window's place and size, full screen, and ending the
// program. The viewer's window receives its events through PlatformWindow.

class PlatformWindow;

// A window's place on the screen and its size, in pixels.
struct WindowGeometry {
  int x = 0, y = 0, width = 0, height = 0;
};

class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // Opens a double-buffered RGB window with a depth buffer at the given
  // place and size; its events go to window.
  virtual void openWindow(const char* title, PlatformWindow* window, const WindowGeometry& geometry) = 0;
  // Shows the frame drawn into the current window's back buffer.
  virtual void swapBuffers() = 0;
  // The current window's place and size.
  virtual WindowGeometry geometry() = 0;
  // The current window covers the screen.
  virtual void enterFullscreen() = 0;
  // Moves and resizes the current window (leaving full screen).
  virtual void place(const WindowGeometry& geometry) = 0;
  // Ends the program with the given status.
  [[noreturn]] virtual void quit(int status) = 0;
};
