#pragma once
// Where the camera of a headless render looks from: the side, the extra
// rotation, zoom and pan of the command line, or a fit of the board outline
// into the image less a margin, as a projection and a model-view matrix
// (column-major, as OpenGL loads them) in scene units.

#include <vector>

#include "cli/CommandLineOptions.h"

// A box in scene units around the centred board (the outline box from the
// bottom face to the top face).
struct SceneBox {
  double min[3] = {-0.5, -0.5, -0.01};
  double max[3] = {0.5, 0.5, 0.0};
  // The outline's corner points (x, y pairs) on the box's faces, which fit
  // frames; empty: the box's corners.
  std::vector<double> outline;
};

struct ViewCamera {
  double projection[16];
  double modelView[16];
};

// The part of a view that framing does not decide.
struct ViewPose {
  ViewSide side = ViewSide::Top;
  Triple rotate;            // degrees about the image's x, y and z, after the side
  double turn = 0;          // degrees about the board's normal, before the side (turntable)
  double zoom = 1;
  Triple pan;               // millimetres along the board's axes
  bool perspective = false;
  bool fit = false;
  int margin = 20;          // pixels, with fit
};

// The pose a render's options ask for with the given side.
ViewPose poseOf(const RenderOptions& options, ViewSide side);

// The rotation of a view without framing: the side, then the extra rotation
// (column-major 4x4, no translation).
void viewRotation(const ViewPose& pose, double out[16]);

// The camera for an image of width by height pixels. Without fit the board's
// box is scaled so that its enclosing sphere fills the image's shorter side
// (the same scale from every side and turn), then zoom and pan apply; with
// fit the outline (or the box's corners) on both faces fills the image
// less margin on the tighter axis.
ViewCamera frameView(const ViewPose& pose, const SceneBox& box, int width, int height);

// Where a scene point lands in the image: pixel x from the left, y from the
// bottom (as glReadPixels rows go); false when it lies behind the camera.
bool projectPoint(const ViewCamera& camera, int width, int height, const double point[3], double& x, double& y);
