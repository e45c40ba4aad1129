#pragma once
// One frame of the board view on whatever OpenGL context is current: the
// projection, the one-time state and lights, the camera, the board drawn under
// the render settings, the highlight of the selected element and the pick
// pass that finds the element under a point. It knows no window system, so a
// window, a benchmark and an off-screen renderer draw the same frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "render/Camera.h"

class BoardDocument;
class CXMLElement;
class PartPicker;
struct RenderSettings;

class FrameRenderer {
 public:
  static constexpr double kFieldOfView = 45.0;  // vertical, degrees
  static constexpr double kNear = 0.1;
  static constexpr double kFar = 50.9;
  static constexpr int kSelectBufferSize = 1024;  // words of the pick pass's selection buffer

  // The one-time state: colour material, depth test, blending function,
  // normalisation, the main light (GL_LIGHT1) and the highlight spot light
  // (GL_LIGHT2). The first frame does it when it has not been done.
  void initGL();
  bool ready() const { return ready_; }

  // Viewport and perspective projection for a width by height surface. A zero
  // height (a minimised window) has no aspect ratio: the projection keeps its
  // last value. Leaves the model-view matrix current and reset.
  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Clears the surface and sets the camera, the main light (fixed to the eye
  // or to the board, as settings.track says) and lighting. The model-view
  // matrix is then ready for the board.
  void beginFrame(const Camera& camera, const RenderSettings& settings);
  // The same with the camera given as a model-view matrix (column-major, the
  // eye at the origin looking down -z), for views framed elsewhere.
  void beginFrame(const double modelView[16], const RenderSettings& settings);

  // Replaces the projection of the last resize with matrix (column-major),
  // for example an orthographic one; the next resize brings the perspective back.
  void setProjection(const double matrix[16]);

  // The colour frames are cleared to (red, green, blue, alpha, 0 to 1 each);
  // the window's light grey unless set.
  void setBackground(const float rgba[4]);

  // The board (nothing when there is none) under the current matrices,
  // leaving them as they were, through the board's display lists, drawn
  // under settings with the highlighted element lit. Parts outside the
  // current view are left out; while the camera is moving, small parts may
  // be drawn simplified (at rest every part in view is drawn in full).
  void drawBoard(BoardDocument* board, const RenderSettings& settings, bool moving = false);
  // The same under the window's renderSettings.
  void drawBoard(BoardDocument* board, bool moving = false);

  // beginFrame, drawBoard and a flush.
  void drawFrame(const Camera& camera, const RenderSettings& settings, BoardDocument* board, bool moving = false);

  // The element lit by the highlight light, or none. Loading a board forgets
  // it, since it must not outlive its board.
  void setHighlight(CXMLElement* element);
  CXMLElement* highlight() const;

  // Draws the board in selection mode through a one-pixel window at surface
  // point (x, y) (y counted down from the top) with the model-view matrix of
  // the frame just begun. buffer receives the selection records; returns the
  // hit count (negative when the buffer overflowed).
  int pickPass(BoardDocument* board, int x, int y, std::vector<uint32_t>& buffer);

  // The selection name of the element under surface point (x, y) in the
  // frame just begun, as pickPass and its nearest hit would give it, found
  // without drawing: a ray against the board's part geometry, kept from the
  // first pick after the board or the models shown change. False when
  // nothing is hit.
  bool pick(BoardDocument* board, int x, int y, uint32_t& name);

  // Copies width by height RGB pixels (bottom row first, rows packed) of the
  // buffer being drawn into out.
  void readPixels(int width, int height, unsigned char* out) const;
  // The same with alpha: 4 bytes a pixel.
  void readPixelsRgba(int width, int height, unsigned char* out) const;
  // Hands every drawing command given so far to the GL (after the overlay).
  void flush() const;

 private:
  // Sets every piece of GL state the board's drawing relies on (blending,
  // depth, colour material, no texturing, culling or scissor), whatever drew
  // before: the window's overlay, or nothing at all in a headless render.
  void setFrameState() const;
  // Clears, sets the eye-fixed light and lighting around placeCamera.
  template <typename PlaceCamera>
  void beginWith(const RenderSettings& settings, PlaceCamera placeCamera);

  std::shared_ptr<PartPicker> picker_;  // the part geometry of pickerBoard_
  bool picking_ = false;  // a pick pass is drawing
  const BoardDocument* pickerBoard_ = nullptr;
  unsigned long pickerRevision_ = 0;
  unsigned pickerSettings_ = 0;
  bool ready_ = false;
  float background_[4] = {0.8f, 0.8f, 0.8f, 1.0f};
  int width_ = 0;
  int height_ = 0;
};
