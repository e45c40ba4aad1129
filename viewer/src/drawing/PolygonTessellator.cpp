#include "drawing/PolygonTessellator.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <deque>
#include <cmath>

struct PolygonTessellator::Glu {
  GLUtesselator* Tess = nullptr;
  std::vector<float>* Out = nullptr;
  // Vertices made where edges cross, with stable addresses until the polygon ends.
  std::deque<std::array<GLdouble, 3>> Combined;
};

namespace {

struct Callbacks {
  using Glu = PolygonTessellator::Glu;
  static void GLAPIENTRY begin(GLenum, void*) {}
  static void GLAPIENTRY end(void*) {}
  // Registering an edge-flag callback makes the tessellator emit plain triangles only.
  static void GLAPIENTRY edgeFlag(GLboolean, void*) {}
  static void GLAPIENTRY vertex(void* vertex, void* data) {
    const GLdouble* v = static_cast<const GLdouble*>(vertex);
    auto* self = static_cast<Glu*>(data);
    self->Out->push_back(static_cast<float>(v[0]));
    self->Out->push_back(static_cast<float>(v[1]));
  }
  static void GLAPIENTRY combine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data) {
    auto* self = static_cast<Glu*>(data);
    self->Combined.push_back({coords[0], coords[1], coords[2]});
    *out = self->Combined.back().data();
  }
  static void GLAPIENTRY error(GLenum, void*) {}
};

using TessCallback = void(GLAPIENTRY*)();

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// True when the contour turns one way only and goes round once: a convex
// polygon, which a fan from its first corner covers.
bool convex(const Contour& c, double& signedArea) {
  const size_t n = c.size() / 2;
  if (n < 3) return false;
  int sign = 0;
  double turning = 0, twiceArea = 0;
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n, k = (i + 2) % n;
    const double ex = c[2 * j] - c[2 * i], ey = c[2 * j + 1] - c[2 * i + 1];
    const double fx = c[2 * k] - c[2 * j], fy = c[2 * k + 1] - c[2 * j + 1];
    const double turn = cross(ex, ey, fx, fy);
    if (turn != 0) {
      const int s = turn > 0 ? 1 : -1;
      if (sign != 0 && s != sign) return false;
      sign = s;
    }
    if ((ex != 0 || ey != 0) && (fx != 0 || fy != 0)) turning += std::atan2(turn, ex * fx + ey * fy);
    twiceArea += cross(c[2 * i], c[2 * i + 1], c[2 * j], c[2 * j + 1]);
  }
  signedArea = twiceArea / 2;
  // A star drawn with one stroke turns one way too, but more than once round.
  return sign != 0 && std::fabs(std::fabs(turning) - 2 * M_PI) < 1e-6;
}

void fan(const Contour& c, bool reversed, std::vector<float>& xy) {
  const size_t n = c.size() / 2;
  auto put = [&](size_t i) {
    xy.push_back(static_cast<float>(c[2 * i]));
    xy.push_back(static_cast<float>(c[2 * i + 1]));
  };
  for (size_t i = 1; i + 1 < n; ++i) {
    put(0);
    put(reversed ? i + 1 : i);
    put(reversed ? i : i + 1);
  }
}

// The part of a closed contour on one side of the line y = limit (above:
// y >= limit), by Sutherland-Hodgman. Parts cut off become runs along the
// line that enclose nothing, so winding numbers on the kept side stay as
// they were.
Contour clipToHalf(const Contour& in, double limit, bool above) {
  Contour out;
  const size_t n = in.size() / 2;
  auto inside = [&](size_t i) { return above ? in[2 * i + 1] >= limit : in[2 * i + 1] <= limit; };
  for (size_t i = 0; i < n; ++i) {
    const size_t p = (i + n - 1) % n;
    const bool pin = inside(p), cin = inside(i);
    if (pin != cin) {
      const double px = in[2 * p], py = in[2 * p + 1], cx = in[2 * i], cy = in[2 * i + 1];
      out.push_back(px + (limit - py) * (cx - px) / (cy - py));
      out.push_back(limit);
    }
    if (cin) {
      out.push_back(in[2 * i]);
      out.push_back(in[2 * i + 1]);
    }
  }
  return out;
}

}  // namespace

PolygonTessellator::PolygonTessellator() : State(new Glu) {
  GLUtesselator* const Tess = State->Tess = gluNewTess();
  if (!Tess) return;
  gluTessCallback(Tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<TessCallback>(Callbacks::begin));
  gluTessCallback(Tess, GLU_TESS_END_DATA, reinterpret_cast<TessCallback>(Callbacks::end));
  gluTessCallback(Tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<TessCallback>(Callbacks::edgeFlag));
  gluTessCallback(Tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TessCallback>(Callbacks::vertex));
  gluTessCallback(Tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(Callbacks::combine));
  gluTessCallback(Tess, GLU_TESS_ERROR_DATA, reinterpret_cast<TessCallback>(Callbacks::error));
  gluTessProperty(Tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
  gluTessNormal(Tess, 0, 0, 1);
}

PolygonTessellator::~PolygonTessellator() {
  if (State->Tess) gluDeleteTess(State->Tess);
}

void PolygonTessellator::tessellate(const std::vector<Contour>& contours, std::vector<float>& xy) {
  size_t vertices = 0, used = 0;
  const Contour* only = nullptr;
  for (const Contour& c : contours) {
    if (c.size() < 6) continue;
    vertices += c.size() / 2;
    only = &c;
    ++used;
  }
  double area = 0;
  if (used == 1 && convex(*only, area)) {
    fan(*only, area < 0, xy);
    return;
  }
  inBands(contours, vertices, xy, 0);
}

void PolygonTessellator::inBands(const std::vector<Contour>& contours, size_t vertices, std::vector<float>& xy,
                                 int depth) {
  // Halved at the median height of its corners until each part holds about
  // BandVertices of them.
  if (vertices <= BandVertices || depth >= 24) {
    throughGlu(contours, xy);
    return;
  }
  std::vector<double> ys;
  ys.reserve(vertices);
  for (const Contour& c : contours)
    if (c.size() >= 6)
      for (size_t i = 1; i < c.size(); i += 2) ys.push_back(c[i]);
  const auto [low, high] = std::minmax_element(ys.begin(), ys.end());
  const double bottom = *low, top = *high;
  auto middle = ys.begin() + static_cast<std::ptrdiff_t>(ys.size() / 2);
  std::nth_element(ys.begin(), middle, ys.end());
  const double cut = *middle;
  if (!(cut > bottom && cut < top)) {
    throughGlu(contours, xy);
    return;
  }
  for (const bool above : {false, true}) {
    std::vector<Contour> half;
    size_t count = 0;
    for (const Contour& c : contours) {
      if (c.size() < 6) continue;
      Contour part = clipToHalf(c, cut, above);
      if (part.size() < 6) continue;
      count += part.size() / 2;
      half.push_back(std::move(part));
    }
    inBands(half, count, xy, depth + 1);
  }
}

void PolygonTessellator::throughGlu(const std::vector<Contour>& contours, std::vector<float>& xy) {
  GLUtesselator* const Tess = State->Tess;
  if (!Tess) return;
  State->Out = &xy;
  const size_t before = xy.size();
  // The tessellator keeps pointers to the vertices until the polygon ends.
  std::vector<std::vector<GLdouble>> vertices;
  vertices.reserve(contours.size());
  gluTessBeginPolygon(Tess, State.get());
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
    gluTessBeginContour(Tess);
    for (size_t i = 0; i < v.size(); i += 3) gluTessVertex(Tess, &v[i], &v[i]);
    gluTessEndContour(Tess);
  }
  gluTessEndPolygon(Tess);
  State->Combined.clear();
  State->Out = nullptr;
  // An error part-way may leave a partial triangle.
  const size_t added = xy.size() - before;
  xy.resize(xy.size() - added % 6);
}

void tessellateContours(const std::vector<Contour>& contours, std::vector<float>& xy) {
  PolygonTessellator tessellator;
  tessellator.tessellate(contours, xy);
}
