// Slider: pointer positions to values, drags, the knob's place and the
// guarded degenerate sizes.

#include "WidgetFixture.h"

namespace widget_tests {
namespace {

using testing_support::PrimitiveKind;

// Tests a slider placed 80 pixels wide in a fresh window, with its bounds kept in r for computing
// pointer positions. Each test presses, drags and releases over the slider, or calls setValue and
// setMaximum, and then checks the value, capture and the order of actions recorded in the log. The
// drawn track and knob are checked against the bounds, and sliders that are too narrow or have a
// maximum of zero or less are checked to stay at 0.
class SliderTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    window = new Window("lights");
    window->place(100, 100, 400, 300);  // client origin (102, 122)
    slider = new Slider(window, 100, 8, 180, 30);
    r = boundsOf(slider);
  }
  Window* window = nullptr;
  Slider* slider = nullptr;
  Rect r{};
  ActionLog log;
};

TEST_F(SliderTest, StartsAtZeroWithMaximumFive) {
  EXPECT_FLOAT_EQ(slider->maximum, 5.0f);
  EXPECT_FLOAT_EQ(slider->value.get(), 0.0f);
  // The value keeps a pointer back to the slider that owns it.
  EXPECT_EQ(slider->value.control, slider);
  EXPECT_FALSE(slider->dragging);
}

TEST_F(SliderTest, PressJumpsToThePointer) {
  struct Case {
    int dx;  // from x1
    float expected;
  } cases[] = {
      {0, 0.0f}, {3, 0.0f}, {3 + 73 / 2, 36.0f * 5.0f / 73.0f}, {80 - 4, 5.0f}, {80, 5.0f}, {10, 7.0f * 5.0f / 73.0f},
  };
  for (const Case& c : cases) {
    // Setting -1 first makes each case show the value that the press itself set.
    slider->value.set(-1.0f);
    press(r.x1 + c.dx, r.cy());
    EXPECT_NEAR(slider->value.get(), c.expected, 1e-5) << "dx " << c.dx;
    EXPECT_EQ(capturedControl, slider);
    release(r.x1 + c.dx, r.cy());
    EXPECT_EQ(capturedControl, nullptr);
    EXPECT_FALSE(slider->dragging);
  }
}

TEST_F(SliderTest, DragRunsChangeActionOnlyWhenTheValueChanges) {
  slider->changeAction = new RecordingAction(&log, "change");
  // The press alone sets the value and runs the change action once.
  press(r.x1 + 20, r.cy());
  EXPECT_EQ(log.entries.size(), 1u);
  // Only x counts: moving straight down keeps the value, so no action runs.
  moveTo(r.x1 + 20, r.cy() + 100);  // straight down, off the slider: same value
  EXPECT_EQ(log.entries.size(), 1u);
  moveTo(r.x1 + 30, r.cy() + 100);  // the captured slider still follows
  EXPECT_EQ(log.entries.size(), 2u);
  // dx 30 maps to 27 * 5 / 73, about 1.85.
  EXPECT_NEAR(slider->value.get(), 27.0f * 5.0f / 73.0f, 1e-5);
  release(r.x1 + 30, r.cy() + 100);
  // After the release the slider is no longer captured, so moves leave it alone.
  moveTo(r.x1 + 60, r.cy());
  EXPECT_EQ(log.entries.size(), 2u) << "after the release moves change nothing";
  EXPECT_EQ(log.senders[0], slider);
}

TEST_F(SliderTest, OtherButtonsNeitherMoveTheKnobNorRaiseTheWindow) {
  Window* front = new Window("front");
  // The front window lies outside the slider; it staying last shows the press did not raise the
  // slider's window.
  front->place(500, 100, 700, 300);
  for (int button : {2, 3}) {
    press(r.x1 + 40, r.cy(), button);
    release(r.x1 + 40, r.cy(), button);
    EXPECT_FLOAT_EQ(slider->value.get(), 0.0f);
    EXPECT_EQ(screen->lastChild, front);
    EXPECT_EQ(capturedControl, nullptr);
  }
}

TEST_F(SliderTest, SetMaximumClampsTheValueThroughSetValue) {
  slider->changeAction = new RecordingAction(&log, "change");
  slider->setValue(5.0f);
  EXPECT_EQ(log.entries.size(), 1u);
  // Lowering the maximum below the value clamps the value to 1 by way of setValue, which runs the
  // change action.
  slider->setMaximum(1.0f);
  EXPECT_FLOAT_EQ(slider->value.get(), 1.0f);
  EXPECT_EQ(log.entries.size(), 2u);
  // Raising the maximum leaves the value where it is and runs nothing.
  slider->setMaximum(10.0f);
  EXPECT_FLOAT_EQ(slider->value.get(), 1.0f);
  EXPECT_EQ(log.entries.size(), 2u);
  slider->setValue(1.0f);  // the same value still reports
  EXPECT_EQ(log.entries.size(), 3u);
}

TEST_F(SliderTest, SetValueRunsSetActionThenChangeAction) {
  slider->value.setAction = new RecordingAction(&log, "set");
  slider->changeAction = new RecordingAction(&log, "change");
  // setValue does not clamp: 7.5 is kept even though the maximum is 5.
  slider->setValue(7.5f);  // not clamped
  EXPECT_FLOAT_EQ(slider->value.get(), 7.5f);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"set", "change"}));
}

TEST_F(SliderTest, TrackAndKnobGeometry) {
  auto knobCentreX = [this] {
    // The knob's fill is 12 triangles around its centre, the second vertex.
    for (const auto& p : drawnBy(slider))
      if (p.kind == PrimitiveKind::Polygon && p.vertices.size() == 3) return p.vertices[1].x;
    return -1.0f;
  };
  const auto prims = drawnBy(slider);
  ASSERT_FALSE(prims.empty());
  ASSERT_EQ(prims[0].kind, PrimitiveKind::Line);
  EXPECT_FLOAT_EQ(prims[0].vertices[0].x, static_cast<float>(r.x1 + 4));
  EXPECT_FLOAT_EQ(prims[0].vertices[1].x, static_cast<float>(r.x2 - 4));
  // The first primitive is the track line, 4 pixels in from each side and 11 below the top.
  EXPECT_FLOAT_EQ(topY(prims[0].vertices[0]), static_cast<float>(r.y1 + 11));
  // The knob's centre moves from x1 + 9 at 0 to x2 - 9 at the maximum.
  EXPECT_FLOAT_EQ(knobCentreX(), static_cast<float>(r.x1 + 9));
  slider->setValue(5.0f);
  EXPECT_FLOAT_EQ(knobCentreX(), static_cast<float>(r.x2 - 9));
  // Diameter 11: the first rim point lies 5.5 pixels right of the centre.
  for (const auto& p : drawnBy(slider)) {
    if (p.kind == PrimitiveKind::Polygon && p.vertices.size() == 3) {
      EXPECT_NEAR(p.vertices[0].x - p.vertices[1].x, 5.5f, 0.01f);
      break;
    }
  }
}

// A slider narrower than 9 pixels or with a maximum of 0 used to divide by
// zero; it now stays at 0 and draws its knob at the start.
TEST_F(SliderTest, DegenerateSlidersStayAtZero) {
  struct Case {
    int x1, x2;
    float maximum;
  } cases[] = {{100, 105, 5.0f}, {100, 107, 5.0f}, {100, 180, 0.0f}, {100, 180, -2.0f}};
  for (const Case& c : cases) {
    Slider* s = new Slider(window, c.x1, 60, c.x2, 80);
    s->maximum = c.maximum;
    const Rect b = boundsOf(s);
    press(b.x1 + 4, b.cy());
    // Neither the press nor a drag far to the right moves a degenerate slider from 0.
    EXPECT_FLOAT_EQ(s->value.get(), 0.0f) << c.x1 << ".." << c.x2 << " max " << c.maximum;
    moveTo(b.x2 + 50, b.cy());
    EXPECT_FLOAT_EQ(s->value.get(), 0.0f);
    release(b.x2 + 50, b.cy());
    s->setValue(3.0f);
    // Even after setValue, the slider still produces primitives when drawn.
    EXPECT_FALSE(drawnBy(s).empty());
    delete s;
  }
}

}  // namespace
}  // namespace widget_tests
