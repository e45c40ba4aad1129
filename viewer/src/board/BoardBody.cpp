#include "board/BoardBody.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#include "board/CXMLBoard.h"
#include "board/LayerPalette.h"
#include "scene/RenderSettings.h"
#include "scene/ScenePrimitives.h"

namespace {

constexpr double kUnit = 1000000.0;

// State of the tessellator primitive being emitted: how many vertices it has
// had and its first three. Only one tessellation runs at a time.
int tessVertexCount = 0;
SceneVertex tessFirst[3];

#ifndef CALLBACK
#define CALLBACK
#endif
using TessCallback = void(CALLBACK*)();

void CALLBACK tessBegin(GLenum type) {
  tessVertexCount = 0;
  glBegin(renderSettings.drawEdges ? GL_LINES : type);
}

void CALLBACK tessEnd() { glEnd(); }

void CALLBACK tessError(GLenum) {}

void emit(const SceneVertex& v) { glVertex3d(v.x, v.y, v.z); }

// Shaded modes emit each primitive whole with the normal of its first
// triangle; edge modes outline only that first triangle; vertex mode emits
// nothing for the faces.
void CALLBACK tessVertex(void* data) {
  const GLdouble* p = static_cast<const GLdouble*>(data);
  const int k = tessVertexCount++;
  if (k < 3) tessFirst[k] = {p[0], p[1], p[2]};
  if (k < 2) return;
  const bool edges = renderSettings.drawEdges;
  const bool vertices = renderSettings.drawVertices;
  if (k == 2) {
    if (vertices) return;
    const SceneVertex n = faceNormal(tessFirst[0], tessFirst[1], tessFirst[2]);
    glNormal3d(n.x, n.y, n.z);
    if (edges) {
      emit(tessFirst[0]);
      emit(tessFirst[1]);
      emit(tessFirst[1]);
      emit(tessFirst[2]);
      emit(tessFirst[2]);
      emit(tessFirst[0]);
    } else {
      for (const SceneVertex& v : tessFirst) emit(v);
    }
    return;
  }
  if (!vertices && !edges) glVertex3dv(p);
}

GLUtesselator* newTessellator() {
  GLUtesselator* tess = gluNewTess();
  if (!tess) return nullptr;
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<TessCallback>(tessVertex));
  gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<TessCallback>(tessBegin));
  gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<TessCallback>(tessEnd));
  gluTessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<TessCallback>(tessError));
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
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  auto widen = [&](double x, double y) {
    if (x < minX) minX = x;
    if (x > maxX) maxX = x;
    if (y < minY) minY = y;
    if (y > maxY) maxY = y;
  };
  for (const CXMLWire* wire : board.Wires) {
    if (!isOutline(wire)) continue;
    widen(wire->X1, wire->Y1);
    widen(wire->X2, wire->Y2);
  }
  return {-(maxX - minX) / 2 / kUnit, -(maxY - minY) / 2 / kUnit};
}

void centreBoard(const CXMLBoard& board) {
  const BoardCentring c = boardCentring(board);
  glTranslated(c.x, c.y, 0);
}

void drawBoardBody(const CXMLBoard& board) {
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
}
