#pragma once
// The one viewer window of the app test process: created on first use under
// the X display on the board "intro.xml" of a scratch directory, which also
// holds a second copy of it, its component model and a file that is not a
// board. The working folder stays as it is: the board's model is found in the
// board's folder, and the file browser starts in the scratch directory.

#include <string>

class TarvikWindow;
class Window;

namespace viewer_test {

// The window, or null when there is no display (the caller fails).
TarvikWindow* viewer();
const std::string& scratchDir();
// The path of a file in the scratch directory.
std::string scratchFile(const char* name);

// Brings the camera to the front view at scale 1 at once and draws a frame.
void frontView();

// The topmost window of the screen with this caption, or null.
Window* findWindow(const char* caption);
// The text of the first Label inside a window, or "".
std::string firstLabelText(Window* window);
// Deletes every window with this caption.
void closeWindows(const char* caption);

}  // namespace viewer_test
