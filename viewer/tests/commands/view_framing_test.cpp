// Framing of headless renders: what each side shows, the fit of the outline
// within the margin, and the zoom, pan and turn of the unfitted view.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "commands/ViewFraming.h"

namespace {

// A 100 x 60 mm board, 1.6 mm thick, as the scene holds it (100 mm a unit).
SceneBox board() {
  SceneBox box;
  box.min[0] = -0.5, box.min[1] = -0.3, box.min[2] = -0.016;
  box.max[0] = 0.5, box.max[1] = 0.3, box.max[2] = 0.0;
  return box;
}

struct Pixel {
  double x = 0, y = 0;
};

Pixel project(const ViewCamera& camera, int w, int h, double x, double y, double z) {
  const double p[3] = {x, y, z};
  Pixel result;
  EXPECT_TRUE(projectPoint(camera, w, h, p, result.x, result.y));
  return result;
}

// Eye-space depth of a point: larger is nearer the camera.
double depth(const ViewCamera& c, double x, double y, double z) {
  return c.modelView[2] * x + c.modelView[6] * y + c.modelView[10] * z + c.modelView[14];
}

TEST(ViewFraming, EachSideShowsItsFaceUpright) {
  // For each side: the board axis facing the camera, the one pointing up the
  // image and the one pointing right (0 x, 1 y, 2 z; sign as given).
  struct Case {
    ViewSide side;
    int toward[3], up[3], right[3];
  };
  const Case cases[] = {
      {ViewSide::Top, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},     {ViewSide::Bottom, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}},
      {ViewSide::Front, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},  {ViewSide::Back, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}},
      {ViewSide::Left, {-1, 0, 0}, {0, 0, 1}, {0, -1, 0}},  {ViewSide::Right, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(viewSideName(c.side));
    ViewPose pose;
    pose.side = c.side;
    double r[16];
    viewRotation(pose, r);
    for (int axis = 0; axis < 3; ++axis) {
      // Column "axis" of the rotation is where that board axis points in the image.
      EXPECT_NEAR(r[axis * 4 + 0], c.right[axis], 1e-9) << "right, axis " << axis;
      EXPECT_NEAR(r[axis * 4 + 1], c.up[axis], 1e-9) << "up, axis " << axis;
      EXPECT_NEAR(r[axis * 4 + 2], c.toward[axis], 1e-9) << "toward, axis " << axis;
    }
  }
  // Iso looks from the front right corner, from above: +x, -y and +z all come
  // nearer, by the same amount.
  ViewPose iso;
  iso.side = ViewSide::Iso;
  double r[16];
  viewRotation(iso, r);
  EXPECT_NEAR(r[2], 1 / std::sqrt(3.0), 1e-6);
  EXPECT_NEAR(r[6], -1 / std::sqrt(3.0), 1e-6);
  EXPECT_NEAR(r[10], 1 / std::sqrt(3.0), 1e-6);
}

TEST(ViewFraming, RotateTurnsThePictureAndTurnSpinsTheBoard) {
  ViewPose pose;
  pose.rotate.z = 90;  // the picture a quarter turn anticlockwise: board +x points up
  double r[16];
  viewRotation(pose, r);
  EXPECT_NEAR(r[1], 1, 1e-9);
  pose = ViewPose();
  pose.side = ViewSide::Front;
  pose.turn = 90;  // the board a quarter turn about its normal, seen from the front
  viewRotation(pose, r);
  EXPECT_NEAR(r[2], -1, 1e-9) << "board +x now points away from the camera";
  EXPECT_NEAR(r[9], 1, 1e-9) << "the normal still points up";
}

TEST(ViewFraming, FitPutsTheOutlineWithinTheMargin) {
  struct Case {
    ViewSide side;
    Triple rotate;
    int w, h, margin;
    bool perspective;
  };
  const std::vector<Case> cases = {
      {ViewSide::Top, {}, 1600, 900, 20, false},      {ViewSide::Top, {}, 300, 900, 0, false},
      {ViewSide::Bottom, {0, 0, 30}, 640, 480, 50, false}, {ViewSide::Front, {}, 800, 800, 20, false},
      {ViewSide::Iso, {}, 1600, 900, 20, false},      {ViewSide::Top, {}, 1600, 900, 20, true},
      {ViewSide::Iso, {10, 20, 30}, 500, 700, 40, true}, {ViewSide::Left, {}, 1600, 900, 100, true},
      {ViewSide::Top, {-45, 0, -25}, 1600, 900, 20, true},
  };
  const SceneBox box = board();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(viewSideName(c.side)) + (c.perspective ? " perspective " : " ") + std::to_string(c.w) +
                 "x" + std::to_string(c.h) + " margin " + std::to_string(c.margin));
    ViewPose pose;
    pose.side = c.side;
    pose.rotate = c.rotate;
    pose.fit = true;
    pose.margin = c.margin;
    pose.perspective = c.perspective;
    pose.zoom = 5;  // ignored with fit
    const ViewCamera camera = frameView(pose, box, c.w, c.h);
    double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
    for (int i = 0; i < 8; ++i) {
      Pixel p = project(camera, c.w, c.h, i & 1 ? box.max[0] : box.min[0], i & 2 ? box.max[1] : box.min[1],
                        i & 4 ? box.max[2] : box.min[2]);
      lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
      lo[1] = std::min(lo[1], p.y), hi[1] = std::max(hi[1], p.y);
    }
    const double eps = 0.01;
    EXPECT_GE(lo[0], c.margin - eps);
    EXPECT_GE(lo[1], c.margin - eps);
    EXPECT_LE(hi[0], c.w - c.margin + eps);
    EXPECT_LE(hi[1], c.h - c.margin + eps);
    // The outline fills the free part on its tighter axis (perspective: it
    // touches the free part's edge).
    const double gap = std::min({lo[0] - c.margin, lo[1] - c.margin, c.w - c.margin - hi[0], c.h - c.margin - hi[1]});
    EXPECT_LT(gap, 0.5);
    // Centred: exactly in parallel projection, within a pixel in perspective.
    const double slack = c.perspective ? 1.0 : 0.01;
    EXPECT_NEAR((lo[0] + hi[0]) / 2, c.w / 2.0, slack) << "centred";
    EXPECT_NEAR((lo[1] + hi[1]) / 2, c.h / 2.0, slack) << "centred";
  }
}

TEST(ViewFraming, FitFramesTheOutlineNotItsBox) {
  // A diamond outline touching the middle of each side of its box, turned an
  // eighth of a turn: its points, not the box's corners, meet the margin.
  SceneBox box = board();
  box.outline = {0.5, 0, 0, 0.3, -0.5, 0, 0, -0.3};
  ViewPose pose;
  pose.fit = true;
  pose.margin = 10;
  pose.rotate.z = 45;
  const int w = 500, h = 500;
  const ViewCamera camera = frameView(pose, box, w, h);
  double lo = 1e9, hi = -1e9;
  for (size_t i = 0; i < box.outline.size(); i += 2) {
    Pixel p = project(camera, w, h, box.outline[i], box.outline[i + 1], 0);
    lo = std::min({lo, p.x, p.y});
    hi = std::max({hi, p.x, p.y});
  }
  EXPECT_NEAR(std::min(lo - 10, w - 10 - hi), 0, 0.5);
  EXPECT_GE(lo, 10 - 0.01);
  EXPECT_LE(hi, w - 10 + 0.01);
}

TEST(ViewFraming, UnfittedViewKeepsItsScaleAndAppliesZoomAndPan) {
  const SceneBox box = board();
  const int w = 1600, h = 900;
  // The board's 100 mm edge, seen flat from the top, spans the same pixels at
  // every turn of the picture (the scale comes from the enclosing sphere).
  auto edgeLength = [&](const ViewPose& pose) {
    const ViewCamera camera = frameView(pose, box, w, h);
    Pixel a = project(camera, w, h, -0.5, 0, 0), b = project(camera, w, h, 0.5, 0, 0);
    return std::hypot(b.x - a.x, b.y - a.y);
  };
  for (bool perspective : {false, true}) {
    SCOPED_TRACE(perspective ? "perspective" : "orthographic");
    ViewPose pose;
    pose.perspective = perspective;
    const double plain = edgeLength(pose);
    pose.rotate.z = 37;
    EXPECT_NEAR(edgeLength(pose), plain, 1e-6 * plain);
    pose.rotate.z = 0;
    pose.zoom = 2;
    EXPECT_NEAR(edgeLength(pose), 2 * plain, 0.05 * plain);
    // Every corner of the board lies in the image from any side.
    for (ViewSide side : {ViewSide::Top, ViewSide::Front, ViewSide::Iso, ViewSide::Right}) {
      ViewPose any;
      any.side = side;
      any.perspective = perspective;
      const ViewCamera camera = frameView(any, box, w, h);
      for (int i = 0; i < 8; ++i) {
        Pixel p = project(camera, w, h, i & 1 ? 0.5 : -0.5, i & 2 ? 0.3 : -0.3, i & 4 ? 0 : -0.016);
        EXPECT_TRUE(p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h) << viewSideName(side) << " corner " << i;
      }
    }
  }
  // Pan moves the board along its own axes: 10 mm along x is a tenth of the
  // 100 mm edge to the right in the top view, to the left in the bottom view.
  for (ViewSide side : {ViewSide::Top, ViewSide::Bottom}) {
    ViewPose pose;
    pose.side = side;
    const double unit = edgeLength(pose) / 100;  // pixels a millimetre
    const Pixel before = project(frameView(pose, box, w, h), w, h, 0, 0, 0);
    pose.pan.x = 10;
    const Pixel after = project(frameView(pose, box, w, h), w, h, 0, 0, 0);
    EXPECT_NEAR(after.x - before.x, side == ViewSide::Top ? 10 * unit : -10 * unit, 1e-6);
    EXPECT_NEAR(after.y, before.y, 1e-6);
  }
}

TEST(ViewFraming, TheBoardLiesBetweenTheClipPlanes) {
  const SceneBox box = board();
  for (bool perspective : {false, true})
    for (bool fit : {false, true}) {
      ViewPose pose;
      pose.side = ViewSide::Iso;
      pose.perspective = perspective;
      pose.fit = fit;
      const ViewCamera camera = frameView(pose, box, 800, 600);
      // A part standing 50 mm above the board and the bottom face are both
      // in front of the camera and inside the depth range.
      for (double z : {0.5, -0.016}) {
        double eye = depth(camera, 0, 0, z);
        EXPECT_LT(eye, 0);
        const double* p = camera.projection;
        const double clipZ = p[10] * eye + p[14], clipW = perspective ? -eye : 1;
        EXPECT_LT(std::fabs(clipZ / clipW), 1) << "z " << z << (perspective ? " perspective" : "") << (fit ? " fit" : "");
      }
    }
}

}  // namespace
