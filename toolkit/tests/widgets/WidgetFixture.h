#pragma once
// A toolkit screen on a real GL context for widget tests, driven the way a
// user drives it: through handleMouseEvent and handleKeyEvent.

#include <gtest/gtest.h>
#include <zintulib.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/Feedback.h"

namespace widget_tests {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// Counts its runs and remembers the controls it ran with, in a log shared by
// several actions so that their order shows.
struct ActionLog {
  std::vector<std::string> entries;
  std::vector<Control*> senders;
};

class RecordingAction : public Action {
 public:
  RecordingAction(ActionLog* log, std::string label) : log_(log), label_(std::move(label)) {}
  void run(Control* control) override {
    log_->entries.push_back(label_);
    log_->senders.push_back(control);
  }

 private:
  ActionLog* log_;
  std::string label_;
};

// Runs a function; for actions whose effect is the test's business.
class FunctionAction : public Action {
 public:
  explicit FunctionAction(std::function<void(Control*)> fn) : fn_(std::move(fn)) {}
  void run(Control* control) override { fn_(control); }

 private:
  std::function<void(Control*)> fn_;
};

// Absolute bounds of a control.
struct Rect {
  int x1, y1, x2, y2;
  int cx() const { return x1 + (x2 - x1) / 2; }
  int cy() const { return y1 + (y2 - y1) / 2; }
};
Rect boundsOf(Control* control);

// A colour of a feedback vertex as 0..255 integers.
struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
Rgba colorOf(const testing_support::FeedbackVertex& v);

// A filled primitive as drawn: a quad (which the GL may report as two
// triangles sharing an edge) or a lone triangle, with its bounding box in
// top-left window pixels and its colour.
struct Fill {
  float x1, y1, x2, y2;
  Rgba color;
  bool quad;
};
// Feedback coordinates carry float noise.
inline bool near(float a, int b) { return a > b - 0.01f && a < b + 0.01f; }

std::vector<Fill> fillsOf(const std::vector<testing_support::FeedbackPrimitive>& prims, int screenHeight);

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Input as a user gives it: the pointer moves to the point first.
  bool press(int x, int y, int button = 1);
  void release(int x, int y, int button = 1);
  void moveTo(int x, int y);
  void click(int x, int y, int button = 1);
  void clickOn(Control* control, int button = 1);
  void typeKey(unsigned char key);
  void typeText(const char* text);

  // One frame of the toolkit (pointer at the last position moved to).
  void renderFrame();
  // The primitives one control's render emits, in top-left window pixels.
  std::vector<testing_support::FeedbackPrimitive> drawnBy(Control* control);
  std::vector<Fill> fillsBy(Control* control) { return fillsOf(drawnBy(control), kScreenHeight); }
  // Top-left y of a feedback vertex.
  static float topY(const testing_support::FeedbackVertex& v) { return kScreenHeight - v.y; }

  int pointerX = 0;
  int pointerY = 0;
};

}  // namespace widget_tests
