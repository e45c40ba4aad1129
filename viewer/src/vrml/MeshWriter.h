#pragma once
// Turns the triangles of one shape, given in the file's units and local
// frame, into a mesh of the model: placed by the shape's transform, scaled to
// millimetres, wound and lit the same way whatever the transform mirrors.
// The budget bounds what a file may expand to.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vrml/Affine.h"
#include "vrml/VrmlModel.h"

namespace vrml {

// Counts the nodes visited and vertices made; past a limit the file is refused.
class Budget {
 public:
  explicit Budget(const Limits& limits) : MaxVertices(limits.Vertices), MaxNodes(limits.Nodes) {}
  // The nodes the whole model will visit, counted before expanding it (and
  // capped at nodeCap()), so that a file past the limit is refused at once.
  size_t nodeCap() const { return MaxNodes + 1; }
  void expansion(size_t nodes, size_t line);
  void node(size_t line);
  void vertices(size_t count, size_t line);

 private:
  size_t MaxVertices, MaxNodes;
  size_t Vertices = 0, Nodes = 0;
};

class MeshWriter {
 public:
  // Triangles given counter-clockwise (ccw) or clockwise seen from outside.
  MeshWriter(const Affine& transform, bool ccw, const Material& surface, bool coloured);

  // One corner: its position; its normal, or null for the face's own; its
  // colour (only when the mesh is coloured), or null for the surface's.
  struct Corner {
    const float* Position;
    const float* Normal;
    const float* Colour;
  };
  void triangle(const Corner& a, const Corner& b, const Corner& c);
  void reserve(size_t triangles);

  // Adds the mesh to the model if it has any triangle. A colour that is the
  // same on every vertex becomes the surface's.
  void finish(Model& model);

 private:
  Affine M;
  double Cofactor[3][3];
  double NormalSign;
  bool Flip;
  Mesh Out;
  bool Coloured;
};

// How values (normals or colours) of a face set are bound to its faces.
enum class Binding {
  None,              // the shape has none
  PerFace,           // value f for face f
  PerFaceIndexed,    // value index[f] for face f (face f when there is no index)
  PerVertex,         // value k for the k-th corner of the whole set
  PerVertexIndexed,  // value index[i] for coordIndex[i] (coordIndex[i] when there is no index)
};

struct BoundValues {
  const std::vector<float>* Values = nullptr;  // three floats a value
  const std::vector<int32_t>* Index = nullptr;
  Binding How = Binding::None;
};

struct FaceSet {
  const std::vector<float>* Points = nullptr;
  const std::vector<int32_t>* CoordIndex = nullptr;
  BoundValues Normals, Colours;
  bool Ccw = true;
  size_t Line = 0;  // where the face set is, for its errors
};

// Fans each face of the set (faces end at -1 or the end of coordIndex) into
// triangles of a new mesh. A coordIndex past the points refuses the file; a
// normal or colour that is missing falls back to the face's normal or the
// surface's colour.
void writeFaceSet(const FaceSet& faces, const Affine& transform, const Material& surface, Budget& budget,
                  Model& model);

}  // namespace vrml
