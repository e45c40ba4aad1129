#include "picking/PartPicker.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "drawing/BoardScene.h"
#include "drawing/DrawContext.h"
#include "picking/NamedTriangleSink.h"
#include "scene/ColumnMatrix.h"
#include "scene/RenderSettings.h"
#include "units/Units.h"

namespace {

constexpr size_t kRunTriangles = 32;  // triangles a box of their own
constexpr double kTieDepth = 1e-6;    // normalised depths closer than this are equal
constexpr double kSceneUnitsPerMm = units::kSceneUnitsPerMm;

// A point in clip coordinates.
struct Clip {
  double x, y, z, w;
};

Clip toClip(const double* m, double x, double y, double z) {
  return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
          m[2] * x + m[6] * y + m[10] * z + m[14], m[3] * x + m[7] * y + m[11] * z + m[15]};
}

// Signed distance of p to clip plane k (inside when not negative): w + x,
// w - x, w + y, w - y, w + z, w - z.
double clipPlaneDistance(const Clip& p, int k) {
  const double v = k < 2 ? p.x : k < 4 ? p.y : p.z;
  return k % 2 ? p.w - v : p.w + v;
}

// False when the box lies wholly outside one plane of the clip volume.
bool boxInClipVolume(const PickBox& box, const double* m) {
  Clip corners[8];
  for (int i = 0; i < 8; ++i)
    corners[i] = toClip(m, i & 1 ? box.hi[0] : box.lo[0], i & 2 ? box.hi[1] : box.lo[1], i & 4 ? box.hi[2] : box.lo[2]);
  for (int k = 0; k < 6; ++k) {
    bool allOut = true;
    for (const Clip& c : corners) allOut = allOut && clipPlaneDistance(c, k) < 0;
    if (allOut) return false;
  }
  return true;
}

// The nearest normalised depth (-1 near to 1 far) of the part of the
// triangle inside the clip volume, or a value above 1 when none is.
double clippedDepth(const float* c, const double* m) {
  Clip polygon[12], next[12];
  int n = 3;
  for (int i = 0; i < 3; ++i) polygon[i] = toClip(m, c[i * 3], c[i * 3 + 1], c[i * 3 + 2]);
  for (int k = 0; k < 6 && n > 0; ++k) {
    int kept = 0;
    for (int i = 0; i < n; ++i) {
      const Clip& a = polygon[i];
      const Clip& b = polygon[(i + 1) % n];
      const double da = clipPlaneDistance(a, k), db = clipPlaneDistance(b, k);
      if (da >= 0) next[kept++] = a;
      if ((da >= 0) != (db >= 0)) {
        const double t = da / (da - db);
        next[kept++] = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), a.w + t * (b.w - a.w)};
      }
    }
    n = kept;
    std::copy(next, next + n, polygon);
  }
  double nearest = 2;
  for (int i = 0; i < n; ++i)
    if (polygon[i].w > 0) nearest = std::min(nearest, polygon[i].z / polygon[i].w);
  return nearest;
}

}  // namespace

void PickBox::add(const float* p) {
  for (int k = 0; k < 3; ++k) {
    lo[k] = std::min(lo[k], p[k]);
    hi[k] = std::max(hi[k], p[k]);
  }
}

PartPicker::PartPicker(const SceneMesh& mesh) {
  for (const MeshGroup& group : mesh.groups) {
    if (group.group.index <= 0 || group.triangles.size() < 3) continue;
    Part part;
    part.name = static_cast<unsigned int>(group.group.index);
    const size_t count = group.triangles.size() / 3;
    part.corners.reserve(count * 9);
    for (size_t i = 0; i < count * 3; ++i)
      for (int k = 0; k < 3; ++k)
        part.corners.push_back(static_cast<float>(group.triangles[i].position[k] * kSceneUnitsPerMm));
    for (size_t first = 0; first < count; first += kRunTriangles) {
      Run run;
      run.first = first;
      run.count = std::min(kRunTriangles, count - first);
      for (size_t i = first * 3; i < (first + run.count) * 3; ++i) run.box.add(&part.corners[i * 3]);
      for (int k = 0; k < 3; ++k) {
        part.box.lo[k] = std::min(part.box.lo[k], run.box.lo[k]);
        part.box.hi[k] = std::max(part.box.hi[k], run.box.hi[k]);
      }
      part.runs.push_back(run);
    }
    triangles_ += count;
    parts_.push_back(std::move(part));
  }
}

unsigned int PartPicker::nearest(const double matrix[16]) const {
  double best = 2;  // beyond the far plane
  unsigned int name = 0;
  for (const Part& part : parts_) {
    if (!boxInClipVolume(part.box, matrix)) continue;
    for (const Run& run : part.runs) {
      if (!boxInClipVolume(run.box, matrix)) continue;
      for (size_t k = run.first; k < run.first + run.count; ++k) {
        const double depth = clippedDepth(&part.corners[k * 9], matrix);
        // Nearer by more than the selection pass can tell apart (it keeps
        // depths as floats, so parts whose tops lie in one plane tie there):
        // on a tie the part drawn first keeps the hit.
        if (depth < best - kTieDepth || (depth < best && name == part.name)) {
          best = depth;
          name = part.name;
        }
      }
    }
  }
  return name;
}

PartPicker boardPicker(CXMLBoard& board) {
  NamedTriangleSink sink;
  DrawContext context(sink, renderSettings);
  context.picking = true;
  drawBoardUncached(context, board);
  return PartPicker(sink.take());
}

bool pickWindowMatrix(const double modelView[16], const double projection[16], const int viewport[4], double x,
                      double y, double out[16]) {
  if (viewport[2] <= 0 || viewport[3] <= 0) return false;
  // gluPickMatrix of a one-pixel window centred on (x, height - y).
  const double wx = x, wy = viewport[3] - y;
  double pick[16] = {0};
  pick[0] = viewport[2];
  pick[5] = viewport[3];
  pick[10] = 1;
  pick[12] = viewport[2] - 2 * (wx - viewport[0]);
  pick[13] = viewport[3] - 2 * (wy - viewport[1]);
  pick[15] = 1;
  double both[16];
  multiplyColumnMatrices(projection, modelView, both);
  multiplyColumnMatrices(pick, both, out);
  return true;
}
