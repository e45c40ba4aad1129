#pragma once
// How a part appears in a frame, and how much of its detail the frame draws:
// a part whose box lies wholly outside the view is not drawn; while the
// camera moves, a part a few pixels across is drawn as a box in its colour,
// and a larger one from a simplified mesh when that mesh's error stays below
// a pixel. At rest every part in view is drawn in full, so still pictures
// never change.

// The camera of one frame: where a drawing stands and how large it shows.
struct FrameView {
  // Projection times model-view at the scene origin being drawn
  // (column-major): scene coordinates to clip coordinates.
  double clip[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  int width = 0;        // viewport, pixels
  int height = 0;
  bool moving = false;  // the camera is moving: detail may drop
  bool picking = false; // drawn to find what lies under the pointer
};

// A box seen through a clip matrix.
struct BoxSight {
  bool outside = false;  // wholly beyond one side of the view volume
  double pixels = 0;     // its larger extent on the screen; huge when it reaches behind the eye
};

// How the box min..max (x, y, z, in the coordinates clip takes) looks in a
// width by height viewport.
BoxSight sightOfBox(const double clip[16], int width, int height, const float min[3], const float max[3]);

enum class PartDetail {
  Hidden,      // outside the view: nothing is drawn
  Box,         // a box over the part's bounds in its colour
  Simplified,  // the part's simplified mesh
  Full,        // the part as it is
};

// Parts smaller than this on the screen are drawn as boxes while moving.
constexpr double kBoxPixels = 6;
// Largest error, in pixels, a simplified mesh may show while moving.
constexpr double kSimplifiedErrorPixels = 1;

// The detail a part of that sight gets. simplifiedError is the error of its
// simplified mesh as a fraction of the part's extent (negative: it has none).
PartDetail partDetail(const BoxSight& sight, bool moving, double simplifiedError);
