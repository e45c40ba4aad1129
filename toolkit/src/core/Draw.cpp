// Drawing primitives in window pixels and the two panel helpers.
#include <GL/gl.h>

#include <cmath>

#include "zintulib.h"

namespace {

const double kStep = 0.5235987755982988;     // a twelfth of a turn
const double kFullTurn = 6.283185307179586;  // the loop ends before this angle

void circlePoint(int cx, int cy, int d, double a) {
  glVertex2d(cx + std::cos(a) * d * 0.5, cy + std::sin(a) * d * 0.5);
}

// Outline colour of a frame style; false for None and unknown codes.
bool outlineShade(int style, int& g) {
  switch (style) {
    case FrameNormal: g = 170; return true;
    case FrameHover: g = 210; return true;
    case FramePressed: g = 70; return true;
    default: return false;
  }
}

}  // namespace

void setColor(int r, int g, int b, int a) { glColor4d(r / 255.0, g / 255.0, b / 255.0, a / 255.0); }

void drawRect(int x1, int y1, int x2, int y2) {
  glBegin(GL_LINE_STRIP);
  glVertex2i(x1, y1 + 1);
  glVertex2i(x2, y1 + 1);
  glVertex2i(x2, y2 + 1);
  glVertex2i(x1, y2 + 1);
  glVertex2i(x1, y1 + 1);
  glEnd();
  // Line rasterisation may leave out an end pixel; plot the corners too.
  glBegin(GL_POINTS);
  glVertex2i(x1, y1 + 1);
  glVertex2i(x2, y1 + 1);
  glVertex2i(x2, y2 + 1);
  glVertex2i(x1, y2 + 1);
  glEnd();
}

void fillRect(int x1, int y1, int x2, int y2) {
  glBegin(GL_QUADS);
  glVertex2i(x1 + 1, y1);
  glVertex2i(x2 + 1, y1);
  glVertex2i(x2 + 1, y2);
  glVertex2i(x1 + 1, y2);
  glEnd();
}

void drawLine(int x1, int y1, int x2, int y2) {
  glBegin(GL_LINES);
  glVertex2i(x1, y1);
  glVertex2i(x2, y2);
  glEnd();
}

void fillQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  glBegin(GL_QUADS);
  glVertex2i(x1, y1);
  glVertex2i(x2, y2);
  glVertex2i(x3, y3);
  glVertex2i(x4, y4);
  glEnd();
}

void fillCircle(int cx, int cy, int d) {
  for (double a = 0.0; a < kFullTurn; a += kStep) {
    glBegin(GL_TRIANGLES);
    circlePoint(cx, cy, d, a);
    glVertex2d(cx, cy);
    circlePoint(cx, cy, d, a + kStep);
    glEnd();
  }
}

void drawCircle(int cx, int cy, int d) {
  for (double a = 0.0; a < kFullTurn; a += kStep) {
    glBegin(GL_LINES);
    circlePoint(cx, cy, d, a);
    circlePoint(cx, cy, d, a + kStep);
    glEnd();
  }
}

void drawBoxFrame(int x1, int y1, int x2, int y2, int alpha, int style) {
  setColor(100, 114, 115, alpha);
  fillRect(x1, y1, x2, y2);
  int g;
  if (!outlineShade(style, g)) return;
  setColor(g, g + 14, g + 15, alpha);
  drawRect(x1, y1, x2, y2);
}

void drawCircleFrame(int cx, int cy, int d, int alpha, int style) {
  setColor(100, 114, 115, alpha);
  fillCircle(cx, cy, d);
  int g;
  if (!outlineShade(style, g)) return;
  setColor(g, g + 14, g + 15, alpha);
  drawCircle(cx, cy, d);
}
