// The render pass (state it leaves behind), the clip stack and the scissor box.
#include <ostream>
#include <string>

#include "core_fixture.h"
#include "testing/Image.h"

using core_test::scissorBox;
using core_test::ScreenTest;
using Box = std::vector<int>;

namespace {

// Checks what renderZintu leaves in GL state, and how pushClip, popClip, resetClip and setScissor
// turn window rectangles into scissor boxes. GL scissor y counts from the bottom of the 600-pixel
// viewport, so a window box (x1,y1)-(x2,y2) becomes x1, 600-y2-2, width x2-x1+1 and height
// y2-y1+2, one row more than the box. The pixel tests clear to black, draw Flood controls that
// fill far beyond their bounds and read back the framebuffer, so only the clip decides where
// colour lands.
struct CapabilityCase {
  const char* what;
  bool enabled;  // every capability on or off before the pass
  // Adds a window with an exclusive inner control so that the pass walks a tree.
  bool children;
};

void PrintTo(const CapabilityCase& c, std::ostream* os) { *os << c.what; }

class RenderPassState : public ScreenTest, public ::testing::WithParamInterface<CapabilityCase> {};

const GLenum kCapabilities[] = {GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_CULL_FACE, GL_TEXTURE_2D, GL_LIGHTING};

TEST_P(RenderPassState, RestoresCapabilitiesAndLeavesBlendingOn) {
  const CapabilityCase& c = GetParam();
  if (c.children) {
    Control* w = new Control(screen);
    w->place(10, 10, 200, 200);
    Control* inner = new Control(w);
    inner->place(5, 5, 50, 50);
    inner->makeExclusive();
  }
  // Sets every listed capability to the case's value before the pass.
  for (GLenum cap : kCapabilities) c.enabled ? glEnable(cap) : glDisable(cap);
  glDisable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ZERO);
  // A scissor box that the pass must replace.
  glScissor(1, 2, 3, 4);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-5, 5, -5, 5, -5, 5);
  GLdouble projection[16];
  // Saved so that it can be compared after the pass.
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glMatrixMode(GL_MODELVIEW);  // the pass loads the identity into the current matrix

  // Mouse position 123,45, which the pass stores on the screen.
  renderZintu(123, 45, 0.0f);

  for (GLenum cap : kCapabilities) EXPECT_EQ(glIsEnabled(cap) == GL_TRUE, c.enabled) << "capability " << cap;
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  GLint src = 0, dst = 0;
  glGetIntegerv(GL_BLEND_SRC, &src);
  glGetIntegerv(GL_BLEND_DST, &dst);
  EXPECT_EQ(src, GL_SRC_ALPHA);
  EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
  // The box ends as the whole viewport, not the 1,2,3,4 set before the pass.
  EXPECT_EQ(scissorBox(), (Box{0, 0, 800, 600}));
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
  GLdouble after[16];
  glGetDoublev(GL_PROJECTION_MATRIX, after);
  // The projection must come back exactly as it was.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(after[i], projection[i]);
  EXPECT_EQ(screen->mouseX, 123);
  EXPECT_EQ(screen->mouseY, 45);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Zintu, RenderPassState,
                         ::testing::Values(CapabilityCase{"all off, empty screen", false, false},
                                           CapabilityCase{"all on, empty screen", true, false},
                                           CapabilityCase{"all off, with children", false, true},
                                           CapabilityCase{"all on, with children", true, true}),
                         [](const ::testing::TestParamInfo<CapabilityCase>& info) {
                           // Gives names such as OnWithChildren.
                           return std::string(info.param.enabled ? "On" : "Off") +
                                  (info.param.children ? "WithChildren" : "Empty");
                         });

// ---- clip stack ----

class ClipStack : public ScreenTest {
 protected:
  void TearDown() override {
    // Empties the stack so the next test starts unclipped.
    resetClip();
    ScreenTest::TearDown();
  }
};

TEST_F(ClipStack, SetScissorCoversOneMoreRowBelow) {
  setScissor(10, 20, 109, 69);
  // Rows 20..69 give height 51 and bottom y 600-71 = 529.
  EXPECT_EQ(scissorBox(), (Box{10, 529, 100, 51}));
}

TEST_F(ClipStack, PushesIntersectAndPopsRestore) {
  pushClip(10, 20, 109, 69);
  EXPECT_EQ(scissorBox(), (Box{10, 529, 100, 51}));
  pushClip(50, 0, 300, 40);  // intersection (50, 20) - (109, 40)
  // The intersection (50,20)-(109,40) gives width 60, height 22 and y 600-42 = 558.
  EXPECT_EQ(scissorBox(), (Box{50, 558, 60, 22}));
  pushClip(0, 0, 799, 599);  // larger than the top: the top again
  EXPECT_EQ(scissorBox(), (Box{50, 558, 60, 22}));
  popClip();
  // Popping the third push returns to the second push's box, which is the same.
  EXPECT_EQ(scissorBox(), (Box{50, 558, 60, 22}));
  popClip();
  EXPECT_EQ(scissorBox(), (Box{10, 529, 100, 51}));
  popClip();
  EXPECT_EQ(scissorBox(), (Box{0, 0, 800, 600}));
  // Scrambles the box so that the pop on an empty stack has to set the full viewport itself.
  glScissor(1, 1, 1, 1);
  popClip();  // empty stack
  EXPECT_EQ(scissorBox(), (Box{0, 0, 800, 600}));
}

TEST_F(ClipStack, ResetEmptiesTheStack) {
  pushClip(10, 10, 20, 20);
  pushClip(12, 12, 30, 30);
  resetClip();
  EXPECT_EQ(scissorBox(), (Box{0, 0, 800, 600}));
  pushClip(100, 100, 199, 199);  // no longer limited by the earlier pushes
  // 100 wide and 101 tall, with y 600-201 = 399.
  EXPECT_EQ(scissorBox(), (Box{100, 399, 100, 101}));
}

TEST_F(ClipStack, EmptyIntersectionHidesEverything) {
  pushClip(10, 10, 50, 50);
  pushClip(60, 60, 90, 90);  // disjoint: x2 < x1 and y2 < y1
  const Box box = scissorBox();
  EXPECT_EQ(box[2], 0);
  EXPECT_EQ(box[3], 0);
  popClip();
  pushClip(10, 51, 50, 80);  // touching below: one empty row set
  // Rows 51..50 hold nothing, so the height is 0 despite the extra row.
  EXPECT_EQ(scissorBox()[3], 0);
  popClip();
  popClip();

  // Drawn pixels: nothing shows through an empty clip.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // The scissor box only limits drawing while the scissor test is on.
  glEnable(GL_SCISSOR_TEST);
  pushOrtho();
  pushClip(10, 10, 50, 50);
  pushClip(60, 10, 90, 50);
  setColor(255, 255, 255, 255);
  fillRect(0, 0, 100, 100);
  popClip();
  popClip();
  popOrtho();
  glDisable(GL_SCISSOR_TEST);
  const testing_support::RgbImage img = testing_support::grabFramebuffer(0, 0, 800, 600);
  int lit = 0;
  // Counts every nonzero byte in the frame.
  for (size_t i = 0; i < img.pixels.size(); ++i) lit += img.pixels[i] != 0;
  EXPECT_EQ(lit, 0);
}

// ---- drawing of the tree ----

// Fills far more than its own rectangle; the clip keeps it inside.
class Flood : public Control {
 public:
  Flood(Control* parent, int r, int g, int b) : Control(parent), r(r), g(g), b(b) {}
  void render() override {
    setColor(r, g, b, 255);
    // Far larger than any control, so only the clip bounds it.
    fillRect(-1000, -1000, 2000, 2000);
    // The base render comes after the fill, so children land on top of it.
    Control::render();
  }
  int r, g, b;
};

TEST_F(ClipStack, ChildrenDrawInsideTheirBoundsAndParentsClientArea) {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  Flood* window = new Flood(screen, 0, 0, 255);
  window->place(100, 100, 199, 199);
  // Going by the pixels below, this gives 10 on the left and 20 on top, which puts the client
  // area's origin at (110,120).
  window->setPadding(10, 20, 10, 10);
  Flood* child = new Flood(window, 255, 0, 0);
  // Child coordinates are relative to the window's client area.
  child->place(-50, -50, 30, 30);  // reaches over the padding
  renderZintu(0, 0, 0.0f);
  const testing_support::RgbImage img = testing_support::grabFramebuffer(0, 0, 800, 600);
  auto colour = [&](int x, int y) {
    const uint8_t* p = img.at(x, y);
    return Box{p[0], p[1], p[2]};
  };
  // x 99 is just left of the window.
  EXPECT_EQ(colour(99, 150), (Box{0, 0, 0}));
  EXPECT_EQ(colour(150, 150), (Box{0, 0, 255}));
  EXPECT_EQ(colour(105, 110), (Box{0, 0, 255})) << "padding is the window's own";
  // The child is cut at the client area's origin, not at its own -50,-50.
  EXPECT_EQ(colour(110, 120), (Box{255, 0, 0}));
  EXPECT_EQ(colour(140, 150), (Box{255, 0, 0}));
  // Red reaches x 140 (110+30); by 142 the window shows again.
  EXPECT_EQ(colour(142, 150), (Box{0, 0, 255}));
  // Right of the window's edge at 199.
  EXPECT_EQ(colour(250, 150), (Box{0, 0, 0}));
}

TEST_F(ClipStack, ExclusiveChildIsDrawnLastOverAVeil) {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  Flood* modal = new Flood(screen, 0, 255, 0);
  modal->place(0, 0, 99, 99);
  Flood* other = new Flood(screen, 255, 255, 255);
  other->place(50, 0, 199, 99);
  // Made exclusive after both siblings are in place.
  modal->makeExclusive();
  renderZintu(0, 0, 0.0f);
  const testing_support::RgbImage img = testing_support::grabFramebuffer(0, 0, 800, 600);
  const uint8_t* overlap = img.at(75, 50);
  EXPECT_EQ(overlap[0], 0);
  EXPECT_EQ(overlap[1], 255) << "the exclusive child is on top";
  const uint8_t* dimmed = img.at(150, 50);
  // A black veil at alpha 96 over white leaves 255*(255-96)/255 = 159, within 2.
  EXPECT_NEAR(dimmed[0], 255 * (255 - 96) / 255, 2) << "siblings lie under a black veil of alpha 96";
  const uint8_t* bare = img.at(400, 300);
  // A black veil over the black background stays 0.
  EXPECT_EQ(bare[0], 0);
}

}  // namespace
