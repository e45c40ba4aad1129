#include "scene/ScenePrimitives.h"

#include <cmath>
#include <utility>

#include "scene/GeometrySink.h"
#include "scene/RenderSettings.h"

namespace {

// Scales n to unit length; the length is rounded to single precision and a
// zero length is replaced by 1.
SceneVertex unitLength(const SceneVertex& n) {
  float length = static_cast<float>(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z));
  if (length == 0.0f) length = 1.0f;
  const double l = length;
  return {n.x / l, n.y / l, n.z / l};
}

void emitNormal(const SceneVertex& n) { sceneSink().normal(n); }
void emitVertex(const SceneVertex& v) { sceneSink().vertex(v); }

// Emits the three edges of a triangle as GL_LINES pairs (inside a block).
void emitEdges(const SceneVertex& a, const SceneVertex& b, const SceneVertex& c) {
  emitVertex(a);
  emitVertex(b);
  emitVertex(b);
  emitVertex(c);
  emitVertex(c);
  emitVertex(a);
}

}  // namespace

void sceneColor(double r, double g, double b, double a) {
  if (renderSettings.useColors)
    sceneSink().color(r, g, b, a);
  else
    sceneSink().color(0, 0, 0, a);
}

SceneVertex faceNormal(const SceneVertex& a, const SceneVertex& b, const SceneVertex& c) {
  const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
  const double vx = c.x - b.x, vy = c.y - b.y, vz = c.z - b.z;
  return unitLength({uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx});
}

void drawTriangle(const SceneVertex* v, const SceneVertex* normals) {
  SceneVertex n[3];
  if (!normals || renderSettings.flatShading) {
    n[0] = n[1] = n[2] = faceNormal(v[0], v[1], v[2]);
  } else {
    for (int k = 0; k < 3; ++k) n[k] = unitLength(normals[k]);
  }
  if (renderSettings.drawVertices) {
    sceneSink().begin(ScenePrimitive::Points);
    for (int k = 0; k < 3; ++k) emitVertex(v[k]);
    sceneSink().end();
  } else if (renderSettings.drawEdges) {
    sceneSink().begin(ScenePrimitive::Lines);
    for (int k = 0; k < 3; ++k) {
      emitNormal(n[k]);
      emitVertex(v[k]);
      emitVertex(v[(k + 1) % 3]);
    }
    sceneSink().end();
  } else {
    sceneSink().begin(ScenePrimitive::Triangles);
    for (int k = 0; k < 3; ++k) {
      emitNormal(n[k]);
      emitVertex(v[k]);
    }
    sceneSink().end();
  }
}

void drawQuad(const SceneVertex* v) {
  const SceneVertex& a = v[0];
  const SceneVertex& b = v[1];
  const SceneVertex& c = v[2];
  const SceneVertex& d = v[3];
  if (renderSettings.drawVertices) {
    sceneSink().begin(ScenePrimitive::Points);
    for (int k = 0; k < 4; ++k) emitVertex(v[k]);
    sceneSink().end();
  } else if (renderSettings.drawEdges) {
    sceneSink().begin(ScenePrimitive::Lines);
    emitNormal(faceNormal(a, b, c));
    emitEdges(a, b, c);
    sceneSink().end();
    sceneSink().begin(ScenePrimitive::Lines);
    emitNormal(faceNormal(a, c, d));
    emitEdges(c, d, a);
    sceneSink().end();
  } else {
    sceneSink().begin(ScenePrimitive::Triangles);
    emitNormal(faceNormal(a, b, c));
    emitVertex(a);
    emitVertex(b);
    emitVertex(c);
    sceneSink().end();
    sceneSink().begin(ScenePrimitive::Triangles);
    emitNormal(faceNormal(a, c, d));
    emitVertex(a);
    emitVertex(c);
    emitVertex(d);
    sceneSink().end();
  }
}

void reverseVertices(SceneVertex* v, int n) {
  for (int i = 0, j = n - 1; i < j; ++i, --j) std::swap(v[i], v[j]);
}
