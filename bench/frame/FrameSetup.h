#pragma once
// The benchmark's window: a GLUT window whose context the viewer's frame
// renderer draws into.

// Creates a width by height window and makes its context current; false
// without a display.
bool openBenchWindow(int width, int height);
