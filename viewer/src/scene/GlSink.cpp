#include "scene/GlSink.h"

#include <GL/gl.h>

#include "scene/ListCompilation.h"

namespace {

GLenum glMode(ScenePrimitive primitive) {
  switch (primitive) {
    case ScenePrimitive::Points: return GL_POINTS;
    case ScenePrimitive::Lines: return GL_LINES;
    case ScenePrimitive::TriangleFan: return GL_TRIANGLE_FAN;
    case ScenePrimitive::TriangleStrip: return GL_TRIANGLE_STRIP;
    default: return GL_TRIANGLES;
  }
}

}  // namespace

void GlSink::color(double r, double g, double b, double a) { glColor4d(r, g, b, a); }
void GlSink::begin(ScenePrimitive primitive) { glBegin(glMode(primitive)); }
void GlSink::normal(const SceneVertex& n) { glNormal3d(n.x, n.y, n.z); }
void GlSink::vertex(const SceneVertex& v) {
  glVertex3d(v.x, v.y, v.z);
  ++verticesSinceFlush_;
}

void GlSink::end() {
  glEnd();
  if (verticesSinceFlush_ < kVerticesPerFlush) return;
  verticesSinceFlush_ = 0;
  if (!insideListCompilation()) glFlush();
}

void GlSink::pushMatrix() { glPushMatrix(); }
void GlSink::popMatrix() { glPopMatrix(); }
void GlSink::translate(double x, double y, double z) { glTranslated(x, y, z); }
void GlSink::rotate(double degrees, double x, double y, double z) { glRotated(degrees, x, y, z); }
void GlSink::scale(double x, double y, double z) { glScaled(x, y, z); }
void GlSink::pushName(unsigned int name) { glPushName(name); }
void GlSink::popName() { glPopName(); }

void GlSink::highlight(bool on) {
  if (on)
    glEnable(GL_LIGHT2);
  else
    glDisable(GL_LIGHT2);
}
