#pragma once

#include <cstdio>

// Writes a large XGL model: a few meshes tessellated as height fields with
// points, normals, materials and faces, objects placing them and a label.
struct XglCounts {
  long points = 0;
  long faces = 0;
};

class XglGenerator {
 public:
  int meshes = 4;
  int gridSize = 162;  // quads per side; two faces per quad

  XglCounts write(std::FILE* out) const;
};
