#pragma once
// Which pieces of a board's look a frame can see. With an opaque body (board
// alpha 1) the inner copper lies wholly inside it, and from an eye above the
// top face (or below the bottom one) the far face and the far side's copper,
// mask and silkscreen lie behind it: a ray that gets past the body through a
// hole or a cut-out leaves it below the far face, inside the outline's
// holes, where the far side has nothing (its sheets are cut at every hole).
// Part models are never left out: they may stand past the board's edge.

struct FrameView;

enum class EyeSide {
  Above,   // above the top face, or looking down in a parallel view
  Below,   // below the bottom face, or looking up
  Between  // edge-on: between the faces' planes, or no eye to say
};

// Where the eye of the clip matrix (scene to clip coordinates, column-major)
// stands against the faces z = top and z = bottom (top > bottom) of the
// scene it is drawn through. A parallel view's eye is the direction it looks from.
EyeSide eyeSide(const double clip[16], double top, double bottom);

struct LookSight {
  bool inner = true;  // inner copper
  bool front = true;  // the top face and the front's copper, mask and silkscreen
  bool back = true;   // the bottom face and the back's
};

// What a frame seen through view (none: everything, as meshes and exports
// want) sees of a board with faces at top and bottom drawn with boardAlpha.
LookSight lookSight(const FrameView* view, double boardAlpha, double top, double bottom);
