/*
 * Test helpers that drive the toolkit the way a user does and turn a control's GL feedback into
 * data a test can compare. WidgetTest::SetUp creates the GL context and the toolkit screen, clears
 * what earlier tests left and parks the pointer. Every input helper goes through moveTo, so
 * pointerX and pointerY hold the last pointer position, and renderFrame passes that position to
 * the toolkit. drawnBy records the primitives of one control. fillsOf folds the polygons among
 * them into Fill boxes, merging two triangles that the GL reports for one axis-aligned quad.
 */
#include "WidgetFixture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "testing/GlContext.h"

namespace widget_tests {

Rect boundsOf(Control* control) {
  Rect r{};
  control->getBounds(r.x1, r.y1, r.x2, r.y2);
  return r;
}

// Scales 0..1 channels to 0..255 with rounding: 0.5 gives lround(127.5) = 128.
Rgba colorOf(const testing_support::FeedbackVertex& v) {
  return Rgba{static_cast<int>(std::lround(v.r * 255)), static_cast<int>(std::lround(v.g * 255)),
              static_cast<int>(std::lround(v.b * 255)), static_cast<int>(std::lround(v.a * 255))};
}

namespace {

bool samePoint(const testing_support::FeedbackVertex& a, const testing_support::FeedbackVertex& b) {
  return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f;
}

// Counts matching vertex pairs, so a primitive with a repeated vertex can score more than one
// match for one corner.
int sharedPoints(const testing_support::FeedbackPrimitive& a, const testing_support::FeedbackPrimitive& b) {
  int n = 0;
  for (const auto& va : a.vertices)
    for (const auto& vb : b.vertices)
      if (samePoint(va, vb)) ++n;
  return n;
}

// Feedback y counts up from the bottom, and screenHeight - y turns it into a top-left y: y 590 on
// a 600-pixel screen becomes 10. vs must not be empty, and the colour is taken from the first
// vertex only.
Fill boxOf(const std::vector<testing_support::FeedbackVertex>& vs, int screenHeight, bool quad) {
  Fill f{vs[0].x, screenHeight - vs[0].y, vs[0].x, screenHeight - vs[0].y, colorOf(vs[0]), quad};
  for (const auto& v : vs) {
    f.x1 = std::min(f.x1, v.x);
    f.x2 = std::max(f.x2, v.x);
    f.y1 = std::min(f.y1, screenHeight - v.y);
    f.y2 = std::max(f.y2, screenHeight - v.y);
  }
  return f;
}

// Two triangles of a rectangle: every vertex is a corner of their box.
bool isAxisRectangle(const std::vector<testing_support::FeedbackVertex>& vs, const Fill& box, int screenHeight) {
  // Each vertex must lie within 0.01 of an x edge and also of a y edge of the box, so a pair of
  // triangles that forms a sloped shape fails.
  for (const auto& v : vs) {
    const float y = screenHeight - v.y;
    const bool onX = std::fabs(v.x - box.x1) < 0.01f || std::fabs(v.x - box.x2) < 0.01f;
    const bool onY = std::fabs(y - box.y1) < 0.01f || std::fabs(y - box.y2) < 0.01f;
    if (!onX || !onY) return false;
  }
  return true;
}

}  // namespace

std::vector<Fill> fillsOf(const std::vector<testing_support::FeedbackPrimitive>& prims, int screenHeight) {
  using testing_support::PrimitiveKind;
  std::vector<const testing_support::FeedbackPrimitive*> polys;
  for (const auto& p : prims)
    if (p.kind == PrimitiveKind::Polygon && !p.vertices.empty()) polys.push_back(&p);
  std::vector<Fill> out;
  // Triangles (0,0)(10,0)(10,5) and (0,0)(10,5)(0,5) share two points and every vertex is a box
  // corner, so they become one quad Fill and i skips the second triangle. Any other pair keeps the
  // first triangle as a lone Fill, and the second is then tried with its own successor.
  for (size_t i = 0; i < polys.size(); ++i) {
    const auto& a = *polys[i];
    if (a.vertices.size() == 4) {
      out.push_back(boxOf(a.vertices, screenHeight, true));
    } else if (a.vertices.size() == 3 && i + 1 < polys.size() && polys[i + 1]->vertices.size() == 3 &&
               sharedPoints(a, *polys[i + 1]) == 2) {
      std::vector<testing_support::FeedbackVertex> all = a.vertices;
      all.insert(all.end(), polys[i + 1]->vertices.begin(), polys[i + 1]->vertices.end());
      const Fill box = boxOf(all, screenHeight, true);
      if (isAxisRectangle(all, box, screenHeight)) {
        out.push_back(box);
        ++i;
        continue;
      }
      out.push_back(boxOf(a.vertices, screenHeight, false));
    } else {
      out.push_back(boxOf(a.vertices, screenHeight, false));
    }
  }
  return out;
}

void WidgetTest::SetUp() {
  ASSERT_TRUE(testing_support::ensureGlContext(kScreenWidth, kScreenHeight)) << "no X display";
  // screen persists from one test to the next, so the toolkit is started only by the first test.
  if (!screen) {
    ASSERT_TRUE(initZintuApplication("widget tests", kScreenWidth, kScreenHeight, false));
  }
  resizeZintu();
  TearDown();  // whatever an earlier test of the suite left behind
  ASSERT_EQ(screen->width, kScreenWidth);
  ASSERT_EQ(screen->height, kScreenHeight);
  // Parks the pointer on the bottom-right pixel, away from the 10..200 by 10..160 rectangle that a
  // new Window takes in the tests.
  moveTo(799, 599);
}

void WidgetTest::TearDown() {
  // Every test leaves a bare screen behind.
  if (!screen) return;
  // Drops the screen's popup and exclusive-child references and all of its children, then capture,
  // key focus and hover, so the next test starts with none of them.
  screen->popupMenu = nullptr;
  screen->exclusiveChild = nullptr;
  screen->removeAllChildren();
  setCapture(nullptr);
  setKeyControl(nullptr);
  hoveredControl = nullptr;
}

bool WidgetTest::press(int x, int y, int button) {
  moveTo(x, y);
  // Returns what handleMouseEvent reports for the press; release and click ignore this result.
  return handleMouseEvent(ZintuMouseDown, button, x, y);
}

void WidgetTest::release(int x, int y, int button) {
  moveTo(x, y);
  handleMouseEvent(ZintuMouseUp, button, x, y);
}

void WidgetTest::moveTo(int x, int y) {
  pointerX = x;
  pointerY = y;
  handleMouseEvent(ZintuMouseMove, 0, x, y);
}

void WidgetTest::click(int x, int y, int button) {
  press(x, y, button);
  release(x, y, button);
}

void WidgetTest::clickOn(Control* control, int button) {
  const Rect r = boundsOf(control);
  // Clicks the centre of the absolute bounds: x1 10 and x2 200 give x 105.
  click(r.cx(), r.cy(), button);
}

void WidgetTest::typeKey(unsigned char key) {
  handleKeyEvent(ZintuKeyDown, key);
  handleKeyEvent(ZintuKeyUp, key);
}

void WidgetTest::typeText(const char* text) {
  // Stops at the terminating NUL; the cast keeps bytes above 127 from becoming negative keys.
  for (const char* p = text; *p; ++p) typeKey(static_cast<unsigned char>(*p));
}

void WidgetTest::renderFrame() {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Clears to opaque black first, so each frame starts from the same pixels.
  renderZintu(pointerX, pointerY, 0.0f);
}

std::vector<testing_support::FeedbackPrimitive> WidgetTest::drawnBy(Control* control) {
  // Sets the ortho projection, alpha blending and texturing that the control renders with, then
  // resets clipping and pops the projection so this state does not carry into later captures.
  return testing_support::captureFeedback([control] {
    pushOrtho();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    control->render();
    glDisable(GL_TEXTURE_2D);
    resetClip();
    popOrtho();
  });
}

}  // namespace widget_tests
