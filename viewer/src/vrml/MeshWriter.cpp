#include "vrml/MeshWriter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "vrml/ParseError.h"

namespace vrml {

void Budget::expansion(size_t nodes, size_t line) {
  if (nodes > MaxNodes)
    throw ParseError(line, "the model expands to more than " + std::to_string(MaxNodes) +
                               " nodes (shared parts used too many times)");
}

void Budget::node(size_t line) { expansion(++Nodes, line); }

void Budget::vertices(size_t count, size_t line) {
  Vertices += count;
  if (Vertices > MaxVertices)
    throw ParseError(line, "model too large: more than " + std::to_string(MaxVertices) + " vertices");
}

namespace {

void normalise(float* v) {
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (length > 0 && std::isfinite(length)) {
    v[0] /= length, v[1] /= length, v[2] /= length;
  } else {
    v[0] = v[1] = 0, v[2] = 1;
  }
}

}  // namespace

MeshWriter::MeshWriter(const Affine& transform, bool ccw, const Material& surface, bool coloured)
    : M(transform), Coloured(coloured) {
  // Normals go through the inverse transpose of the linear part, which is
  // the cofactor matrix up to a positive or negative factor.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      Cofactor[i][j] = M.M[i1][j1] * M.M[i2][j2] - M.M[i1][j2] * M.M[i2][j1];
    }
  const double det = M.determinant();
  NormalSign = (det < 0 ? -1 : 1) * (ccw ? 1 : -1);
  // A mirroring transform or clockwise faces turn the winding over so that
  // every triangle is counter-clockwise seen from outside.
  Flip = (det < 0) != !ccw;
  Out.Surface = surface;
}

void MeshWriter::reserve(size_t triangles) {
  Out.Positions.reserve(Out.Positions.size() + 9 * triangles);
  Out.Normals.reserve(Out.Normals.size() + 9 * triangles);
  if (Coloured) Out.Colours.reserve(Out.Colours.size() + 9 * triangles);
}

void MeshWriter::triangle(const Corner& a, const Corner& b, const Corner& c) {
  const Corner* corners[3] = {&a, &b, &c};
  float face[3] = {0, 0, 1};
  if (!a.Normal || !b.Normal || !c.Normal) {
    // The face's own normal, in the local frame; it goes through the same
    // transform as a given one.
    const float* p = a.Position;
    const float* q = b.Position;
    const float* r = c.Position;
    const float e1[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    const float e2[3] = {r[0] - p[0], r[1] - p[1], r[2] - p[2]};
    face[0] = e1[1] * e2[2] - e1[2] * e2[1];
    face[1] = e1[2] * e2[0] - e1[0] * e2[2];
    face[2] = e1[0] * e2[1] - e1[1] * e2[0];
  }
  if (Flip) std::swap(corners[1], corners[2]);
  for (const Corner* corner : corners) {
    const float* src = corner->Position;
    for (int r = 0; r < 3; ++r)
      Out.Positions.push_back(static_cast<float>(
          (M.M[r][0] * src[0] + M.M[r][1] * src[1] + M.M[r][2] * src[2] + M.M[r][3]) * MillimetresPerUnit));
    const float* n = corner->Normal ? corner->Normal : face;
    float placed[3];
    for (int r = 0; r < 3; ++r)
      placed[r] = static_cast<float>((Cofactor[r][0] * n[0] + Cofactor[r][1] * n[1] + Cofactor[r][2] * n[2]) *
                                     NormalSign);
    normalise(placed);
    Out.Normals.insert(Out.Normals.end(), placed, placed + 3);
    if (Coloured) {
      const float* colour = corner->Colour ? corner->Colour : Out.Surface.Diffuse;
      for (int r = 0; r < 3; ++r) Out.Colours.push_back(std::clamp(colour[r], 0.0f, 1.0f));
    }
  }
}

void MeshWriter::finish(Model& model) {
  if (Out.Positions.empty()) return;
  if (!Out.Colours.empty()) {
    const float* first = Out.Colours.data();
    bool same = true;
    for (size_t i = 3; same && i < Out.Colours.size(); i += 3)
      same = Out.Colours[i] == first[0] && Out.Colours[i + 1] == first[1] && Out.Colours[i + 2] == first[2];
    if (same) {
      std::copy(first, first + 3, Out.Surface.Diffuse);
      Out.Colours.clear();
      Out.Colours.shrink_to_fit();
    }
  }
  model.Meshes.push_back(std::move(Out));
}

namespace {

// The value a corner takes: i is its place in coordIndex, face its face's
// number, corner its number among all corners; -1 when there is none.
long valueIndex(const BoundValues& bound, const std::vector<int32_t>& coordIndex, size_t i, size_t face,
                size_t corner) {
  const std::vector<int32_t>* index = bound.Index && !bound.Index->empty() ? bound.Index : nullptr;
  long which = -1;
  switch (bound.How) {
    case Binding::None: return -1;
    case Binding::PerFace: which = static_cast<long>(face); break;
    case Binding::PerFaceIndexed:
      which = !index ? static_cast<long>(face) : face < index->size() ? (*index)[face] : -1;
      break;
    case Binding::PerVertex: which = static_cast<long>(corner); break;
    case Binding::PerVertexIndexed:
      which = !index ? coordIndex[i] : i < index->size() ? (*index)[i] : -1;
      break;
  }
  return which >= 0 && static_cast<size_t>(which) < bound.Values->size() / 3 ? which : -1;
}

}  // namespace

void writeFaceSet(const FaceSet& faces, const Affine& transform, const Material& surface, Budget& budget,
                  Model& model) {
  static const std::vector<int32_t> none;
  const std::vector<int32_t>& index = faces.CoordIndex ? *faces.CoordIndex : none;
  const std::vector<float>& points = *faces.Points;
  const size_t pointCount = points.size() / 3;
  BoundValues normals = faces.Normals, colours = faces.Colours;
  if (!normals.Values) normals.How = Binding::None;
  if (!colours.Values || colours.Values->empty()) colours.How = Binding::None;

  size_t triangles = 0, run = 0;
  for (size_t i = 0; i <= index.size(); ++i) {
    if (i < index.size() && index[i] >= 0) {
      if (static_cast<size_t>(index[i]) >= pointCount)
        throw ParseError(faces.Line, "coordIndex " + std::to_string(index[i]) + " out of range (" +
                                         std::to_string(pointCount) + " points)");
      ++run;
      continue;
    }
    triangles += run > 2 ? run - 2 : 0;
    run = 0;
  }
  budget.vertices(3 * triangles, faces.Line);

  MeshWriter writer(transform, faces.Ccw, surface, colours.How != Binding::None);
  writer.reserve(triangles);
  // Per corner of the face being fanned: where it is in coordIndex and its
  // number among all corners.
  size_t faceStart = 0, faceNumber = 0, cornersBefore = 0;
  for (size_t i = 0; i <= index.size(); ++i) {
    if (i < index.size() && index[i] >= 0) continue;
    const size_t count = i - faceStart;
    auto corner = [&](size_t k) {
      const size_t at = faceStart + k;
      MeshWriter::Corner c{&points[3 * static_cast<size_t>(index[at])], nullptr, nullptr};
      const long n = valueIndex(normals, index, at, faceNumber, cornersBefore + k);
      if (n >= 0) c.Normal = &(*normals.Values)[3 * static_cast<size_t>(n)];
      const long colour = valueIndex(colours, index, at, faceNumber, cornersBefore + k);
      if (colour >= 0) c.Colour = &(*colours.Values)[3 * static_cast<size_t>(colour)];
      return c;
    };
    for (size_t k = 1; k + 1 < count; ++k) writer.triangle(corner(0), corner(k), corner(k + 1));
    cornersBefore += count;
    faceStart = i + 1;
    ++faceNumber;
  }
  writer.finish(model);
}

}  // namespace vrml
