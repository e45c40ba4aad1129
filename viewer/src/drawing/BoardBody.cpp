#include "drawing/BoardBody.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <deque>
#include <vector>

#include "board/CXMLBoard.h"
#include "drawing/LayerPalette.h"
#include "scene/GeometrySink.h"
#include "scene/RenderSettings.h"
#include "scene/ScenePrimitives.h"

namespace {

constexpr double kUnit = 1000000.0;

// State of the tessellator primitive being emitted: its kind, how many
// vertices it has had and, outside the shaded modes, all of them. Only one
// tessellation runs at a time.
ScenePrimitive tessPrimitive = ScenePrimitive::Triangles;
int tessVertexCount = 0;
SceneVertex tessFirst[3];
std::vector<SceneVertex> tessVertices;
// Vertices the tessellator made where edges cross or touch; they live until
// the body is built.
std::deque<std::array<GLdouble, 3>> tessCombined;

#ifndef CALLBACK
#define CALLBACK
#endif
using TessCallback = void(CALLBACK*)();

bool shadedMode() { return !renderSettings.drawEdges && !renderSettings.drawVertices; }

ScenePrimitive primitiveOf(GLenum type) {
  switch (type) {
    case GL_TRIANGLE_FAN: return ScenePrimitive::TriangleFan;
    case GL_TRIANGLE_STRIP: return ScenePrimitive::TriangleStrip;
    default: return ScenePrimitive::Triangles;
  }
}

void CALLBACK tessBegin(GLenum type) {
  tessVertexCount = 0;
  tessPrimitive = primitiveOf(type);
  tessVertices.clear();
  if (shadedMode()) sceneSink().begin(tessPrimitive);
}

// Outside the shaded modes every triangle of the primitive is drawn on its
// own, as points or edges.
void CALLBACK tessEnd() {
  if (shadedMode()) {
    sceneSink().end();
    return;
  }
  const std::vector<SceneVertex>& v = tessVertices;
  for (size_t k = 2; k < v.size(); ++k) {
    SceneVertex t[3];
    switch (tessPrimitive) {
      case ScenePrimitive::TriangleFan:
        t[0] = v[0], t[1] = v[k - 1], t[2] = v[k];
        break;
      case ScenePrimitive::TriangleStrip:
        // Every second triangle of a strip is turned round to keep its facing.
        if (k % 2 == 0)
          t[0] = v[k - 2], t[1] = v[k - 1], t[2] = v[k];
        else
          t[0] = v[k - 1], t[1] = v[k - 2], t[2] = v[k];
        break;
      default:
        if (k % 3 != 2) continue;
        t[0] = v[k - 2], t[1] = v[k - 1], t[2] = v[k];
        break;
    }
    drawTriangle(t);
  }
}

void CALLBACK tessError(GLenum) {}

void CALLBACK tessCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out) {
  tessCombined.push_back({coords[0], coords[1], coords[2]});
  *out = tessCombined.back().data();
}

// Shaded modes emit each primitive whole with the normal of its first
// triangle.
void CALLBACK tessVertex(void* data) {
  const GLdouble* p = static_cast<const GLdouble*>(data);
  const SceneVertex v = {p[0], p[1], p[2]};
  if (!shadedMode()) {
    tessVertices.push_back(v);
    return;
  }
  const int k = tessVertexCount++;
  if (k < 3) tessFirst[k] = v;
  if (k < 2) return;
  if (k == 2) {
    sceneSink().normal(faceNormal(tessFirst[0], tessFirst[1], tessFirst[2]));
    for (const SceneVertex& corner : tessFirst) sceneSink().vertex(corner);
    return;
  }
  sceneSink().vertex(v);
}

GLUtesselator* newTessellator() {
  GLUtesselator* tess = gluNewTess();
  if (!tess) return nullptr;
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<TessCallback>(tessVertex));
  gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<TessCallback>(tessBegin));
  gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<TessCallback>(tessEnd));
  gluTessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<TessCallback>(tessError));
  gluTessCallback(tess, GLU_TESS_COMBINE, reinterpret_cast<TessCallback>(tessCombine));
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
  return tess;
}

bool isOutline(const CXMLWire* wire) { return wire->Layer == kOutlineLayer; }

// One face: the outline's second end points at height z, in list order or
// reversed. The slots must outlive the tessellation.
void tessellateFace(GLUtesselator* tess, const CXMLBoard& board, std::vector<GLdouble>& slots, double z,
                    bool reversed) {
  const int n = static_cast<int>(board.Wires.count());
  gluTessBeginPolygon(tess, nullptr);
  gluTessBeginContour(tess);
  for (int j = 0; j < n; ++j) {
    const int i = reversed ? n - 1 - j : j;
    const CXMLWire* wire = board.Wires.get(static_cast<uint32_t>(i));
    if (!isOutline(wire)) continue;
    GLdouble* slot = &slots[3 * static_cast<size_t>(i)];
    slot[0] = wire->X2 / kUnit;
    slot[1] = wire->Y2 / kUnit;
    slot[2] = z;
    gluTessVertex(tess, slot, slot);
  }
  gluTessEndContour(tess);
  gluTessEndPolygon(tess);
}

}  // namespace

BoardCentring boardCentring(const CXMLBoard& board) {
  bool any = false;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  auto widen = [&](double x, double y) {
    if (!any || x < minX) minX = x;
    if (!any || x > maxX) maxX = x;
    if (!any || y < minY) minY = y;
    if (!any || y > maxY) maxY = y;
    any = true;
  };
  for (const CXMLWire* wire : board.Wires) {
    if (!isOutline(wire)) continue;
    widen(wire->X1, wire->Y1);
    widen(wire->X2, wire->Y2);
  }
  return {-(minX + maxX) / 2 / kUnit, -(minY + maxY) / 2 / kUnit};
}

void centreBoard(const CXMLBoard& board) {
  const BoardCentring c = boardCentring(board);
  sceneSink().translate(c.x, c.y, 0);
}

void drawBoardBody(const CXMLBoard& board) {
  GroupScope group({SceneGroupKind::Body, 0, -1, "", ""});
  sceneColor(0.12, 0.75, 0.32, renderSettings.boardAlpha);
  std::vector<GLdouble> slots(3 * static_cast<size_t>(board.Wires.count()));

  if (GLUtesselator* bottom = newTessellator()) {
    tessellateFace(bottom, board, slots, -kBoardThickness, true);
    gluDeleteTess(bottom);
  }
  GLUtesselator* top = newTessellator();
  if (top) tessellateFace(top, board, slots, 0, false);

  for (const CXMLWire* wire : board.Wires) {
    if (!isOutline(wire)) continue;
    const double x1 = wire->X1 / kUnit, y1 = wire->Y1 / kUnit;
    const double x2 = wire->X2 / kUnit, y2 = wire->Y2 / kUnit;
    const SceneVertex wall[4] = {
        {x1, y1, 0}, {x1, y1, -kBoardThickness}, {x2, y2, -kBoardThickness}, {x2, y2, 0}};
    drawQuad(wall);
  }
  if (top) gluDeleteTess(top);
  tessCombined.clear();
}
