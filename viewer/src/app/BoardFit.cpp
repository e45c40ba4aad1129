#include "app/BoardFit.h"

#include <algorithm>
#include <cmath>

#include "board/BoardOutline.h"
#include "board/CXMLBoard.h"
#include "board/XmlBoardModel.h"
#include "render/FrameRenderer.h"
#include "units/Units.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The camera's distance from the board's centre (FrameRenderer::beginFrame).
constexpr double kCameraDistance = 1;

// Half the view's extent one scene unit in front of the camera, across (x)
// and up (y).
void viewTangents(int width, int height, double& across, double& up) {
  up = std::tan(FrameRenderer::kFieldOfView * kPi / 360);
  across = up * std::max(width, 1) / std::max(height, 1);
}

// The largest scale at which a half extent on the top face, kCameraDistance
// from the camera, spans at most limit (a tangent of the view).
double scaleFor(double half, double limit) { return half > 0 ? limit * kCameraDistance / half : HUGE_VAL; }

}  // namespace

BoardExtent boardExtentOf(const CXMLBoard& board) {
  BoardExtent extent;
  const OutlineBox box = board.Model ? boardOutlineBox(*board.Model) : boardOutlineBox(xmlBoardModel(board));
  extent.known = box.known;
  extent.halfX = (static_cast<double>(box.maxX) - static_cast<double>(box.minX)) / 2 / units::kFileUnitsPerSceneUnit;
  extent.halfY = (static_cast<double>(box.maxY) - static_cast<double>(box.minY)) / 2 / units::kFileUnitsPerSceneUnit;
  return extent;
}

bool wholeInView(const BoardExtent& extent, int width, int height, double scale) {
  double across = 0, up = 0;
  viewTangents(width, height, across, up);
  return scale <= scaleFor(extent.halfX, across) && scale <= scaleFor(extent.halfY, up);
}

double fittedScale(const BoardExtent& extent, int width, int height, double defaultScale) {
  if (!extent.known || wholeInView(extent, width, height, defaultScale)) return defaultScale;
  double across = 0, up = 0;
  viewTangents(width, height, across, up);
  const double keep = 1 - 2 * kFitMargin;
  return std::min({defaultScale, scaleFor(extent.halfX, across * keep), scaleFor(extent.halfY, up * keep)});
}
