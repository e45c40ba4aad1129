/*
 * Checks how the GLUT callback layer maps GLUT mouse buttons, keeps windows in its id table, and
 * forwards each callback to the registered window. The last test makes a real GLUT window through
 * GlutApplication and drives the callback functions by hand. The idle callback reaches the window
 * only after idle is enabled and an idle window is set. The callback state is global, so each test
 * puts back what it changed for the tests that run after it.
 */
#include "platform/GlutCallbacks.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/GlutApplication.h"
#include "platform/PlatformWindow.h"

namespace {

TEST(GlutButtons, WheelAndButtonTranslation) {
  struct Case {
    int glut;
    int expected;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 6}, {4, 5}, {5, -1}, {6, -1}, {8, -1}, {-1, -1}};
  for (const Case& c : cases) EXPECT_EQ(glut_callbacks::translateButton(c.glut), c.expected) << c.glut;
}

TEST(GlutRegistry, OutOfRangeIdsAreIgnored) {
  struct Dummy : PlatformWindow {} dummy;
  // Neither 256 nor -1 is stored, while 200 is, so later lookups of those two ids find nothing.
  glut_callbacks::registerWindow(256, &dummy);
  glut_callbacks::registerWindow(-1, &dummy);
  EXPECT_EQ(glut_callbacks::windowFor(256), nullptr);
  EXPECT_EQ(glut_callbacks::windowFor(-1), nullptr);
  glut_callbacks::registerWindow(200, &dummy);
  EXPECT_EQ(glut_callbacks::windowFor(200), &dummy);
  // Clears slot 200 again so the table holds no pointer to dummy, which dies at the end of this
  // test.
  glut_callbacks::registerWindow(200, nullptr);
}

// Records which operations the callbacks reached.
struct RecordingWindow : PlatformWindow {
  std::vector<std::string> calls;
  void display() override { calls.push_back("display"); }
  void idle() override { calls.push_back("idle"); }
  void keyboard(unsigned char key, int x, int y) override {
    calls.push_back("keyboard " + std::to_string(key) + " " + std::to_string(x) + " " + std::to_string(y));
  }
  void mouse(int button, int state, int x, int y) override {
    calls.push_back("mouse " + std::to_string(button) + " " + std::to_string(state) + " " + std::to_string(x) + " " +
                    std::to_string(y));
  }
  void motion(int x, int y) override { calls.push_back("motion " + std::to_string(x) + " " + std::to_string(y)); }
  void passiveMotion(int x, int y) override {
    calls.push_back("passive " + std::to_string(x) + " " + std::to_string(y));
  }
  void reshape(int w, int h) override { calls.push_back("reshape " + std::to_string(w) + " " + std::to_string(h)); }
};

// special and visibility are not overridden: they reach the base and do nothing.
TEST(GlutApplicationWindow, CallbacksReachTheRegisteredWindowAndIdleWaitsForEnable) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display (run under xvfb-run)";
  // Static so both objects outlive the test body: the window stays registered under its id and is
  // never removed from the table.
  static GlutApplication application;
  static RecordingWindow window;
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
  glutInitWindowSize(64, 48);
  int id = application.createWindow("callbacks", &window);
  ASSERT_GT(id, 0);
  EXPECT_EQ(window.windowId, id);
  EXPECT_EQ(glut_callbacks::windowFor(id), &window);

  // Starts the record empty so only the calls made below are compared.
  window.calls.clear();
  // Both calls before setIdleWindow must be dropped: the first because idle is off, the second
  // because no idle window is chosen yet.
  glut_callbacks::idle();  // idle not enabled yet
  application.enableIdle();
  glut_callbacks::idle();  // no idle window yet
  EXPECT_TRUE(window.calls.empty());
  application.setIdleWindow();
  glut_callbacks::idle();
  glut_callbacks::keyboard('a', 1, 2);
  glut_callbacks::special(GLUT_KEY_F1, 1, 2);
  glut_callbacks::visibility(GLUT_VISIBLE);
  glut_callbacks::mouse(4, 0, 5, 6);  // wheel towards the user
  glut_callbacks::mouse(3, 1, 5, 6);  // wheel away, released
  glut_callbacks::mouse(7, 0, 5, 6);  // side button: dropped
  glut_callbacks::motion(7, 8);
  glut_callbacks::passiveMotion(9, 10);
  glut_callbacks::reshape(11, 12);
  glut_callbacks::display();
  // special, visibility and the side-button press leave no entry, and the wheel presses arrive as
  // buttons 5 and 6.
  std::vector<std::string> expected = {"idle",         "keyboard 97 1 2", "mouse 5 0 5 6", "mouse 6 1 5 6",
                                       "motion 7 8",   "passive 9 10",    "reshape 11 12", "display"};
  EXPECT_EQ(window.calls, expected);
  // Resets the global idle state so later tests in this process start with idle off and no idle
  // window.
  glut_callbacks::setIdleEnabled(false);
  glut_callbacks::setIdleWindowId(0);
}

}  // namespace
