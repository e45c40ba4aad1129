#include "scene/ScenePrimitives.h"

#include <cmath>
#include <utility>

#include "scene/GeometrySink.h"
#include "scene/GlSink.h"
#include "scene/RenderSettings.h"
#include "scene/SceneContext.h"

namespace {

// Scales n to unit length; the length is rounded to single precision and a
// zero length is replaced by 1.
SceneVertex unitLength(const SceneVertex& n) {
  float length = static_cast<float>(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z));
  if (length == 0.0f) length = 1.0f;
  const double l = length;
  return {n.x / l, n.y / l, n.z / l};
}

// Emits the three edges of a triangle as GL_LINES pairs (inside a block).
void emitEdges(GeometrySink& sink, const SceneVertex& a, const SceneVertex& b, const SceneVertex& c) {
  sink.vertex(a);
  sink.vertex(b);
  sink.vertex(b);
  sink.vertex(c);
  sink.vertex(c);
  sink.vertex(a);
}

}  // namespace

void sceneColor(const SceneContext& context, double r, double g, double b, double a) {
  if (context.settings.useColors)
    context.sink.color(r, g, b, a);
  else
    context.sink.color(0, 0, 0, a);
}

SceneVertex faceNormal(const SceneVertex& a, const SceneVertex& b, const SceneVertex& c) {
  const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
  const double vx = c.x - b.x, vy = c.y - b.y, vz = c.z - b.z;
  return unitLength({uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx});
}

void drawTriangle(const SceneContext& context, const SceneVertex* v, const SceneVertex* normals) {
  GeometrySink& sink = context.sink;
  const RenderSettings& settings = context.settings;
  SceneVertex n[3];
  if (!normals || settings.flatShading) {
    n[0] = n[1] = n[2] = faceNormal(v[0], v[1], v[2]);
  } else {
    for (int k = 0; k < 3; ++k) n[k] = unitLength(normals[k]);
  }
  if (settings.drawVertices) {
    sink.begin(ScenePrimitive::Points);
    for (int k = 0; k < 3; ++k) sink.vertex(v[k]);
    sink.end();
  } else if (settings.drawEdges) {
    sink.begin(ScenePrimitive::Lines);
    for (int k = 0; k < 3; ++k) {
      sink.normal(n[k]);
      sink.vertex(v[k]);
      sink.vertex(v[(k + 1) % 3]);
    }
    sink.end();
  } else {
    sink.begin(ScenePrimitive::Triangles);
    for (int k = 0; k < 3; ++k) {
      sink.normal(n[k]);
      sink.vertex(v[k]);
    }
    sink.end();
  }
}

void drawQuad(const SceneContext& context, const SceneVertex* v) {
  GeometrySink& sink = context.sink;
  const RenderSettings& settings = context.settings;
  const SceneVertex& a = v[0];
  const SceneVertex& b = v[1];
  const SceneVertex& c = v[2];
  const SceneVertex& d = v[3];
  if (settings.drawVertices) {
    sink.begin(ScenePrimitive::Points);
    for (int k = 0; k < 4; ++k) sink.vertex(v[k]);
    sink.end();
  } else if (settings.drawEdges) {
    sink.begin(ScenePrimitive::Lines);
    sink.normal(faceNormal(a, b, c));
    emitEdges(sink, a, b, c);
    sink.end();
    sink.begin(ScenePrimitive::Lines);
    sink.normal(faceNormal(a, c, d));
    emitEdges(sink, c, d, a);
    sink.end();
  } else {
    sink.begin(ScenePrimitive::Triangles);
    sink.normal(faceNormal(a, b, c));
    sink.vertex(a);
    sink.vertex(b);
    sink.vertex(c);
    sink.end();
    sink.begin(ScenePrimitive::Triangles);
    sink.normal(faceNormal(a, c, d));
    sink.vertex(a);
    sink.vertex(c);
    sink.vertex(d);
    sink.end();
  }
}

void sceneColor(double r, double g, double b, double a) {
  GlSink sink;
  sceneColor(SceneContext(sink, renderSettings), r, g, b, a);
}

void drawTriangle(const SceneVertex* v, const SceneVertex* normals) {
  GlSink sink;
  drawTriangle(SceneContext(sink, renderSettings), v, normals);
}

void drawQuad(const SceneVertex* v) {
  GlSink sink;
  drawQuad(SceneContext(sink, renderSettings), v);
}

void reverseVertices(SceneVertex* v, int n) {
  for (int i = 0, j = n - 1; i < j; ++i, --j) std::swap(v[i], v[j]);
}
