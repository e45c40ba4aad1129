#pragma once
// How large the window shows a board when it opens one or resets the view:
// the view's own scale when the board is whole in it, else the scale at
// which it is whole with a margin. The window looks straight down at the
// board's centre from one scene unit away (the frame renderer's camera),
// through a perspective of the renderer's field of view.

class CXMLBoard;

// The half extents of the outline of the board's model about the board's
// centre, in scene units (a board read without being opened has its model
// made from its records). Its top face, at height 0, is the nearest to the
// camera (the parts standing on it are left to the margin, as the headless
// fit leaves them).
struct BoardExtent {
  bool known = false;  // false without an outline
  double halfX = 0, halfY = 0;
};

BoardExtent boardExtentOf(const CXMLBoard& board);

// Share of the view's width and height kept free on each side of a fitted board.
constexpr double kFitMargin = 0.05;

// True when every corner of extent lies inside a view of width by height
// pixels at scale.
bool wholeInView(const BoardExtent& extent, int width, int height, double scale);

// defaultScale when the board is whole in view at it (or its extent is not
// known), else the largest scale at which it is whole with kFitMargin.
double fittedScale(const BoardExtent& extent, int width, int height, double defaultScale);
