#include "app/TarvikWindow.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>

#include "ViewerFixture.h"
#include "app/MainMenu.h"
#include "board/CXMLElement.h"
#include "drawing/BoardDocument.h"
#include "drawing/BoardScene.h"
#include "scene/RenderSettings.h"
#include "zintulib.h"

namespace {

using viewer_test::viewer;

// A free spot of the window: no toolkit window covers it.
constexpr int kFreeX = 300, kFreeY = 400;

class TarvikWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = viewer();
    ASSERT_NE(window, nullptr) << "needs an X display (run under xvfb-run)";
    window->translation.set(0, 0, 0);
    window->rotation.set(360, 360, 360);
    window->scale.set(1, 1, 1);
  }
  TarvikWindow* window = nullptr;
};

TEST_F(TarvikWindowTest, ConstructionSetsUpTheWindowOverlayAndOpeningWalk) {
  EXPECT_GT(window->windowId, 0);
  EXPECT_TRUE(window->glReady);
  EXPECT_NE(window->fpsLabel, nullptr);
  EXPECT_NE(window->pickLabel, nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->popupMenu, window->mainMenu);
  ASSERT_NE(viewer_test::findWindow("FPS"), nullptr);
  Window* pick = viewer_test::findWindow("Pick");
  ASSERT_NE(pick, nullptr);
  EXPECT_EQ(pick->left, 100);
  EXPECT_EQ(pick->right, 300);
  EXPECT_EQ(pick->bottom, 50);
  Window* fps = viewer_test::findWindow("FPS");
  EXPECT_EQ(fps->right - fps->left + 1, 61);
  EXPECT_EQ(fps->bottom - fps->top + 1, 41);
  EXPECT_NE(window->board->Reader->Root, nullptr) << "intro.xml was not loaded";
}

TEST_F(TarvikWindowTest, DragsPanTurnAndZoom) {
  struct Step {
    int button, state, x, y;  // state -1: a drag to (x, y)
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    Vector3 translation, rotation;
    double scale;
  } cases[] = {
      {"left drag right pans along x", {{0, 0, 300, 400}, {0, -1, 400, 400}, {0, 1, 400, 400}},
       {0.2, 0, 0}, {360, 360, 360}, 1},
      {"left drag down pans along y", {{0, 0, 300, 400}, {0, -1, 300, 450}, {0, 1, 300, 450}},
       {0, 0.1, 0}, {360, 360, 360}, 1},
      {"right drag turns about y and x", {{2, 0, 300, 400}, {2, -1, 400, 420}, {2, 1, 400, 420}},
       {0, 0, 0}, {370, 410, 360}, 1},
      {"both buttons zoom", {{0, 0, 300, 400}, {2, 0, 300, 400}, {0, -1, 300, 440}, {2, 1, 300, 440}, {0, 1, 300, 440}},
       {0, 0, 0}, {360, 360, 360}, 1.2},
      {"releasing right continues as a pan",
       {{0, 0, 300, 400}, {2, 0, 300, 400}, {0, -1, 300, 420}, {2, 1, 300, 420}, {0, -1, 350, 420}, {0, 1, 350, 420}},
       {0.1, 0, 0}, {360, 360, 360}, 1.1},
      {"middle button alone does nothing", {{1, 0, 300, 400}, {1, -1, 380, 480}, {1, 1, 380, 480}},
       {0, 0, 0}, {360, 360, 360}, 1},
      {"wheel down zooms in once per notch", {{5, 0, 300, 400}, {5, 1, 300, 400}}, {0, 0, 0}, {360, 360, 360}, 1.25},
      {"wheel up zooms out", {{6, 0, 300, 400}, {6, 1, 300, 400}}, {0, 0, 0}, {360, 360, 360}, 0.8},
  };
  for (const Case& c : cases) {
    SetUp();
    for (const Step& s : c.steps) {
      if (s.state < 0) {
        window->motion(s.x, s.y);
      } else {
        window->mouse(s.button, s.state, s.x, s.y);
      }
    }
    EXPECT_NEAR(window->translation.x, c.translation.x, 1e-9) << c.what;
    EXPECT_NEAR(window->translation.y, c.translation.y, 1e-9) << c.what;
    EXPECT_NEAR(window->rotation.x, c.rotation.x, 1e-9) << c.what;
    EXPECT_NEAR(window->rotation.y, c.rotation.y, 1e-9) << c.what;
    EXPECT_NEAR(window->rotation.z, c.rotation.z, 1e-9) << c.what;
    EXPECT_NEAR(window->scale.x, c.scale, 1e-9) << c.what;
    EXPECT_EQ(window->scale.x, window->scale.z) << c.what;
    for (int b = 0; b < TarvikWindow::kButtons; ++b) EXPECT_FALSE(window->overlay.buttonDown[b]) << c.what;
  }
}

TEST_F(TarvikWindowTest, DragOnAToolkitWindowMovesTheWindowNotTheCamera) {
  Window* fps = viewer_test::findWindow("FPS");
  ASSERT_NE(fps, nullptr);
  int left = fps->left, top = fps->top, right = fps->right, bottom = fps->bottom;
  window->mouse(0, 0, left + 20, top + 5);  // title bar
  EXPECT_TRUE(window->overlay.overlayConsumed);
  window->motion(left + 120, top + 85);
  window->mouse(0, 1, left + 120, top + 85);
  EXPECT_EQ(window->translation.x, 0);
  EXPECT_EQ(window->translation.y, 0);
  EXPECT_EQ(fps->left, left + 100);
  EXPECT_EQ(fps->top, top + 80);
  // After the release drags move the camera again.
  window->mouse(0, 0, kFreeX, kFreeY);
  window->motion(kFreeX + 50, kFreeY);
  window->mouse(0, 1, kFreeX + 50, kFreeY);
  EXPECT_NEAR(window->translation.x, 0.1, 1e-9);
  fps->place(left, top, right, bottom);
}

TEST_F(TarvikWindowTest, ReleaseAfterAnotherButtonsClickEndsTheWindowDrag) {
  Window* fps = viewer_test::findWindow("FPS");
  ASSERT_NE(fps, nullptr);
  int left = fps->left, top = fps->top, right = fps->right, bottom = fps->bottom;
  window->mouse(0, 0, left + 20, top + 5);  // title bar: the window is captured
  window->mouse(2, 0, left + 20, top + 5);
  window->mouse(2, 1, left + 20, top + 5);
  window->mouse(0, 1, left + 20, top + 5);
  EXPECT_EQ(capturedControl, nullptr);
  // Moving with no button held leaves the window where it is.
  window->passiveMotion(left + 120, top + 85);
  EXPECT_EQ(fps->left, left);
  EXPECT_EQ(fps->top, top);
  fps->place(left, top, right, bottom);
}

TEST_F(TarvikWindowTest, ButtonsOutsideTheEightSlotsAreIgnored) {
  window->mouse(8, 0, kFreeX, kFreeY);
  window->mouse(-1, 0, kFreeX, kFreeY);
  EXPECT_EQ(window->scale.x, 1);
}

TEST_F(TarvikWindowTest, ReshapeToZeroHeightKeepsAUsableProjection) {
  window->reshape(600, 0);
  GLdouble m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, m);
  for (double v : m) EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(window->windowHeight, 0);
  window->reshape(400, 200);
  glGetDoublev(GL_PROJECTION_MATRIX, m);
  // Aspect 2: the x scale is half the y scale.
  EXPECT_NEAR(m[0] * 2, m[5], 1e-9);
  window->reshape(600, 600);
  EXPECT_EQ(screen->width, 600);
}

TEST_F(TarvikWindowTest, FrameRateLabelShowsAnInteger) {
  window->display();
  window->display();
  std::string text = window->fpsLabel->text;
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;
  char buffer[16];
  formatFps(0.0f, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "0");
  formatFps(199.9f, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "199");
}

TEST_F(TarvikWindowTest, KeysGoToTheToolkitOnly) {
  Vector3 before = window->translation;
  window->keyboard('a', kFreeX, kFreeY);
  window->special(100, kFreeX, kFreeY);
  window->visibility(1);
  EXPECT_EQ(window->translation.x, before.x);
}

}  // namespace
