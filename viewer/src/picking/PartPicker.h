#pragma once
// Picking from retained geometry: the triangles a board draws under each
// selection name, kept once (in scene units, centred as drawn) with a box per
// part and per run of its triangles. A pick does what OpenGL's selection
// mode does with a one-pixel pick window, without drawing: the boxes that
// reach into the pixel's frustum, then their triangles, clipped to it; the
// part with the nearest depth wins.

#include <cstddef>
#include <vector>

#include "scene/SceneMesh.h"

class CXMLBoard;

// An axis-aligned box; empty until it holds a point.
struct PickBox {
  float lo[3] = {1e30f, 1e30f, 1e30f};
  float hi[3] = {-1e30f, -1e30f, -1e30f};
  void add(const float* p);
};

class PartPicker {
 public:
  PartPicker() = default;
  // The parts of mesh's groups as a NamedTriangleSink leaves them (the name
  // in group.index), positions in millimetres.
  explicit PartPicker(const SceneMesh& mesh);

  // The selection name of the part with the nearest depth inside the clip
  // volume of matrix (column-major, from scene units to clip coordinates of
  // the pick window, as pickWindowMatrix gives it); 0 when none reaches into
  // it. A tie goes to the part drawn first.
  unsigned int nearest(const double matrix[16]) const;

  size_t parts() const { return parts_.size(); }
  size_t triangles() const { return triangles_; }

 private:
  struct Run {
    PickBox box;
    size_t first = 0, count = 0;  // triangles of the part
  };
  struct Part {
    unsigned int name = 0;
    PickBox box;
    std::vector<float> corners;  // 9 floats a triangle
    std::vector<Run> runs;
  };
  std::vector<Part> parts_;
  size_t triangles_ = 0;
};

// The board's named triangles as drawn now (under the render settings in
// force), centred as the window draws the board.
PartPicker boardPicker(CXMLBoard& board);

// The matrix from scene units to the clip coordinates of a one-pixel pick
// window at window point (x, y), y counted down from the top as a pointer
// gives it, for the view given by the model-view and projection matrices
// (column-major) and the viewport (x, y, width, height): gluPickMatrix times
// projection times model-view. False for an empty viewport.
bool pickWindowMatrix(const double modelView[16], const double projection[16], const int viewport[4], double x,
                      double y, double out[16]);
