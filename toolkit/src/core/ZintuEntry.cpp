// The toolkit's entry points: start-up, the render pass and event routing.
#include <GL/gl.h>

#include "zintulib.h"

namespace {

int orthoDepth = 0;  // nesting of pushOrtho / popOrtho

// Sets one capability and tells whether it was enabled before.
bool setCapability(GLenum cap, bool enable) {
  const bool was = glIsEnabled(cap) == GL_TRUE;
  if (was != enable) {
    if (enable)
      glEnable(cap);
    else
      glDisable(cap);
  }
  return was;
}

void restoreCapability(GLenum cap, bool enabled) {
  if (enabled)
    glEnable(cap);
  else
    glDisable(cap);
}

bool outside(Control* c, int x, int y) {
  int x1, y1, x2, y2;
  c->getBounds(x1, y1, x2, y2);
  return x < x1 || x > x2 || y < y1 || y > y2;
}

}  // namespace

bool initZintuApplication(const char*, int, int, bool) {
  Screen* s = new Screen();
  s->makeCurrent();
  return buildFontTexture();
}

void pushOrtho() {
  if (++orthoDepth != 1) return;
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const double w = screen ? screen->width : viewport[2];
  const double h = screen ? screen->height : viewport[3];
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0.0, w, h, 0.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

void popOrtho() {
  if (orthoDepth <= 0) return;  // unbalanced pop: nothing was pushed
  if (--orthoDepth != 0) return;
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void renderZintu(int mx, int my, float) {
  if (!screen) return;
  const bool scissor = setCapability(GL_SCISSOR_TEST, true);
  const bool depth = setCapability(GL_DEPTH_TEST, false);
  const bool cull = setCapability(GL_CULL_FACE, false);
  const bool texture = setCapability(GL_TEXTURE_2D, true);
  const bool lighting = setCapability(GL_LIGHTING, false);
  glLoadIdentity();
  pushOrtho();
  screen->render();
  resetClip();
  screen->mouseX = mx;
  screen->mouseY = my;
  popOrtho();
  restoreCapability(GL_LIGHTING, lighting);
  restoreCapability(GL_TEXTURE_2D, texture);
  restoreCapability(GL_CULL_FACE, cull);
  restoreCapability(GL_DEPTH_TEST, depth);
  restoreCapability(GL_SCISSOR_TEST, scissor);
}

bool handleMouseEvent(int type, int button, int x, int y) {
  if (!screen) return false;
  Screen* const s = screen;
  Control* const root = s->exclusiveChild ? s->exclusiveChild : static_cast<Control*>(s);
  switch (type) {
    case ZintuMouseDown: {
      if (capturedControl) {
        capturedControl->onMouseDown(x, y, button);
        return false;
      }
      if (s->exclusiveChild && outside(s->exclusiveChild, x, y)) return false;
      Control* target = root->childAt(x, y);
      target->onMouseDown(x, y, button);
      return target != s;
    }
    case ZintuMouseMove: {
      if (capturedControl) capturedControl->onMouseMoved(x, y);
      // The captured control's handler may have changed the tree.
      Control* r = s->exclusiveChild ? s->exclusiveChild : static_cast<Control*>(s);
      Control* target = r->childAt(x, y);
      if (target != hoveredControl) {
        if (hoveredControl) hoveredControl->onMouseExit();
        hoveredControl = target;
        target->onMouseEnter();
        // The enter handler may have destroyed the target (which clears hoveredControl).
        if (hoveredControl != target) return false;
      }
      target->onMouseMoved(x, y);
      return false;
    }
    case ZintuMouseUp: {
      if (capturedControl) {
        capturedControl->onMouseUp(x, y, button);
        return false;
      }
      root->childAt(x, y)->onMouseUp(x, y, button);
      return false;
    }
    default:
      return false;
  }
}

bool handleKeyEvent(int type, unsigned char key) {
  if (!screen) return false;
  const unsigned char ascii = key & 0x7F;
  if (type == ZintuKeyDown && keyControl && keyControl->focused()) keyControl->onKeyDown(key, ascii);
  if (type == ZintuKeyUp && keyControl && keyControl->focused()) keyControl->onKeyUp(key, ascii);
  return false;
}
