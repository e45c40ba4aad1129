#pragma once
// Shared set-up of the core tests: a GL context with a known viewport, a
// current screen, a recording control and pixel-space feedback capture.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "testing/Feedback.h"
#include "testing/GlContext.h"
#include "zintulib.h"

namespace core_test {

// Every event a Probe receives, in order, as "name:event args".
inline std::vector<std::string>& eventLog() {
  static std::vector<std::string> log;
  return log;
}

// A control that records its events.
class Probe : public Control {
 public:
  explicit Probe(Control* parent, const char* label, int x1 = 0, int y1 = 0, int x2 = 0, int y2 = 0)
      : Control(parent), label(label) {
    place(x1, y1, x2, y2);
  }
  void onMouseEnter() override {
    Control::onMouseEnter();
    record("enter");
  }
  void onMouseExit() override {
    Control::onMouseExit();
    record("exit");
  }
  void onMouseMoved(int x, int y) override { record("move " + std::to_string(x) + "," + std::to_string(y)); }
  void onMouseDown(int x, int y, int button) override {
    record("down " + std::to_string(button));
    Control::onMouseDown(x, y, button);
  }
  void onMouseUp(int x, int y, int button) override {
    record("up " + std::to_string(button));
    Control::onMouseUp(x, y, button);
  }
  void onKeyDown(int key, unsigned char ascii) override {
    record("keydown " + std::to_string(key) + " " + std::to_string(ascii));
  }
  void onKeyUp(int key, unsigned char ascii) override {
    record("keyup " + std::to_string(key) + " " + std::to_string(ascii));
  }
  void onFocusEnter() override { record("focusenter"); }
  void onFocusExit() override { record("focusexit"); }
  void layout() override { record("layout"); }

  std::string label;

 private:
  void record(const std::string& what) { eventLog().push_back(label + ":" + what); }
};

// An action that counts its runs and remembers the control it got.
class CountingAction : public Action {
 public:
  explicit CountingAction(int* runs, Control** lastControl = nullptr, int* destroyed = nullptr)
      : runs(runs), lastControl(lastControl), destroyed(destroyed) {}
  ~CountingAction() override {
    if (destroyed) ++*destroyed;
  }
  void run(Control* control) override {
    if (runs) ++*runs;
    if (lastControl) *lastControl = control;
  }
  int* runs;
  Control** lastControl;
  int* destroyed;
};

// A GL context with a viewport of kWidth x kHeight and a current screen.
class ScreenTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;

  void SetUp() override {
    ASSERT_TRUE(testing_support::ensureGlContext(kWidth, kHeight)) << "no X display";
    eventLog().clear();
    ASSERT_TRUE(initZintuApplication("Zintu Application", 800, 600, false));
    ASSERT_NE(screen, nullptr);
  }
  void TearDown() override {
    delete screen;
    eventLog().clear();
    // Draw everything still queued now: the driver must not compile it while
    // the process is already shutting down.
    glFinish();
  }
};

// Feedback of draw inside the toolkit's pixel projection, with the vertices
// turned back into window pixels (origin top left).
inline std::vector<testing_support::FeedbackPrimitive> drawnInPixels(const std::function<void()>& draw) {
  pushOrtho();
  auto prims = testing_support::captureFeedback(draw);
  popOrtho();
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  for (auto& p : prims)
    for (auto& v : p.vertices) v.y = static_cast<float>(viewport[3]) - v.y;
  return prims;
}

// Bounding rectangles of the polygons, one per axis-aligned quad. GL may
// hand a quad back as one polygon or as two triangles with the same bounds.
struct PixelRect {
  float x1, y1, x2, y2;
  bool operator==(const PixelRect& o) const {
    return std::abs(x1 - o.x1) < 1e-3f && std::abs(y1 - o.y1) < 1e-3f && std::abs(x2 - o.x2) < 1e-3f &&
           std::abs(y2 - o.y2) < 1e-3f;
  }
};

inline std::vector<PixelRect> rectsOf(const std::vector<testing_support::FeedbackPrimitive>& prims) {
  std::vector<PixelRect> rects;
  bool halfQuad = false;  // the last rectangle came from one triangle
  for (const auto& p : prims) {
    if (p.kind != testing_support::PrimitiveKind::Polygon || p.vertices.empty()) continue;
    PixelRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& v : p.vertices) {
      r.x1 = std::min(r.x1, v.x);
      r.y1 = std::min(r.y1, v.y);
      r.x2 = std::max(r.x2, v.x);
      r.y2 = std::max(r.y2, v.y);
    }
    if (halfQuad && r == rects.back()) {
      halfQuad = false;
      continue;
    }
    rects.push_back(r);
    halfQuad = p.vertices.size() == 3;
  }
  return rects;
}

// The distinct polygon vertices, rounded to whole pixels and sorted.
inline std::vector<std::pair<int, int>> polygonCorners(const std::vector<testing_support::FeedbackPrimitive>& prims) {
  std::vector<std::pair<int, int>> corners;
  for (const auto& p : prims) {
    if (p.kind != testing_support::PrimitiveKind::Polygon) continue;
    for (const auto& v : p.vertices) corners.push_back({int(std::lround(v.x)), int(std::lround(v.y))});
  }
  std::sort(corners.begin(), corners.end());
  corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
  return corners;
}

inline std::vector<int> scissorBox() {
  GLint box[4];
  glGetIntegerv(GL_SCISSOR_BOX, box);
  return {box[0], box[1], box[2], box[3]};
}

}  // namespace core_test
