#include "board/PolygonTessellator.h"

#include <GL/glu.h>

#include <cstddef>
#include <array>
#include <deque>

namespace {

struct TessState {
  std::vector<float>* Out;
  std::deque<std::array<GLdouble, 3>> Combined;  // vertices made where edges cross, stable addresses
};

using TessCallback = void (*)();

void GLAPIENTRY onBegin(GLenum, void*) {}
void GLAPIENTRY onEnd(void*) {}
// Registering an edge-flag callback makes the tessellator emit plain triangles only.
void GLAPIENTRY onEdgeFlag(GLboolean, void*) {}
void GLAPIENTRY onVertex(void* vertex, void* data) {
  const GLdouble* v = static_cast<const GLdouble*>(vertex);
  auto* state = static_cast<TessState*>(data);
  state->Out->push_back(static_cast<float>(v[0]));
  state->Out->push_back(static_cast<float>(v[1]));
}
void GLAPIENTRY onCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data) {
  auto* state = static_cast<TessState*>(data);
  state->Combined.push_back({coords[0], coords[1], coords[2]});
  *out = state->Combined.back().data();
}
void GLAPIENTRY onError(GLenum, void*) {}

}  // namespace

void tessellateContours(const std::vector<Contour>& contours, std::vector<float>& xy) {
  GLUtesselator* tess = gluNewTess();
  if (!tess) return;
  TessState state{&xy, {}};
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<TessCallback>(onBegin));
  gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<TessCallback>(onEnd));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<TessCallback>(onEdgeFlag));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TessCallback>(onVertex));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(onCombine));
  gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<TessCallback>(onError));
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
  gluTessNormal(tess, 0, 0, 1);
  // The tessellator keeps pointers to the vertices until the polygon ends.
  std::vector<std::vector<GLdouble>> vertices;
  vertices.reserve(contours.size());
  gluTessBeginPolygon(tess, &state);
  for (const Contour& contour : contours) {
    if (contour.size() < 6) continue;
    vertices.emplace_back();
    std::vector<GLdouble>& v = vertices.back();
    v.reserve(contour.size() / 2 * 3);
    for (size_t i = 0; i + 1 < contour.size(); i += 2) {
      v.push_back(contour[i]);
      v.push_back(contour[i + 1]);
      v.push_back(0);
    }
    gluTessBeginContour(tess);
    for (size_t i = 0; i < v.size(); i += 3) gluTessVertex(tess, &v[i], &v[i]);
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
  // An error part-way may leave a partial triangle.
  xy.resize(xy.size() - xy.size() % 6);
}
