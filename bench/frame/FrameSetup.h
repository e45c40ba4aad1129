#pragma once
// The viewer's frame around the board scene: a 600 by 600 GLUT window with the
// viewer's projection, one-time GL state and lights, and the camera of the
// start-up view.

// Creates the window and makes its context current; false without a display.
bool openBenchWindow(int width, int height);

// The viewer's one-time state: colour material, depth test, blending function,
// normalisation, the main light and the highlight light.
void initViewerGl();

// Starts a frame as the viewer does: clear, camera (scale 0.4, rotation 360
// about every axis), main light, lighting on. Leaves the model-view matrix
// ready for the board.
void beginFrame();

// The viewer's pick pass at window (x, y): selection mode through a one-pixel
// pick matrix, draw, walk the hits; returns the winning name or 0.
unsigned int pickPass(int x, int y, void (*draw)(void*), void* context);
