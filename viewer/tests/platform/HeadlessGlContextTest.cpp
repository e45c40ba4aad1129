#include "platform/HeadlessGlContext.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "testing/GlContext.h"

// Xlib's macros (None, Bool) would break gtest's headers: included last.
#include <GL/glx.h>

namespace {

// Runs the test with DISPLAY unset, as on a machine without an X server, and
// puts it back afterwards for the other tests of the process. libglvnd lets a
// thread have a current context of one API at a time, and the window tests
// of this process leave their GLX context current: it is set aside for the
// test and made current again afterwards.
class WithoutDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display) saved = display;
    hadDisplay = display != nullptr;
    unsetenv("DISPLAY");
    glxDisplay = glXGetCurrentDisplay();
    glxDrawable = glXGetCurrentDrawable();
    glxContext = glXGetCurrentContext();
    if (glxContext) glXMakeCurrent(glxDisplay, None, nullptr);
  }
  void TearDown() override {
    if (glxContext) glXMakeCurrent(glxDisplay, glxDrawable, glxContext);
    if (hadDisplay) setenv("DISPLAY", saved.c_str(), 1);
  }
  bool hadDisplay = false;
  std::string saved;
  Display* glxDisplay = nullptr;
  GLXDrawable glxDrawable = None;
  GLXContext glxContext = nullptr;
};

using HeadlessGlContextTest = WithoutDisplay;

TEST_F(HeadlessGlContextTest, GivesACompatibilityContextThatDrawsIntoItsSurface) {
  HeadlessGlContext context;
  std::string problem;
  ASSERT_TRUE(context.create(64, 48, problem)) << problem;
  EXPECT_EQ(context.width(), 64);
  EXPECT_EQ(context.height(), 48);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  ASSERT_NE(version, nullptr);
  EXPECT_NE(std::strstr(version, "Compatibility"), nullptr) << version;

  // A display list drawing the left half red over a transparent clear.
  glViewport(0, 0, 64, 48);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glColor4f(1, 0, 0, 1);
  glRectf(-1, -1, 0, 1);
  glEndList();
  glCallList(list);
  glFinish();
  std::vector<unsigned char> pixels(64 * 48 * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 64, 48, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  const unsigned char* left = &pixels[(24 * 64 + 10) * 4];
  const unsigned char* right = &pixels[(24 * 64 + 50) * 4];
  EXPECT_EQ(left[0], 255);
  EXPECT_EQ(left[3], 255);
  EXPECT_EQ(right[0], 0);
  EXPECT_EQ(right[3], 0);

  // Feedback mode reports the drawn triangle.
  GLfloat feedback[64];
  glFeedbackBuffer(64, GL_2D, feedback);
  glRenderMode(GL_FEEDBACK);
  glBegin(GL_TRIANGLES);
  glVertex2f(0, 0);
  glVertex2f(0.5f, 0);
  glVertex2f(0, 0.5f);
  glEnd();
  EXPECT_GT(glRenderMode(GL_RENDER), 0);
  EXPECT_EQ(feedback[0], static_cast<GLfloat>(GL_POLYGON_TOKEN));
  glDeleteLists(list, 1);
}

TEST_F(HeadlessGlContextTest, RefusesBadSizesAndCanBeCreatedAgain) {
  HeadlessGlContext context;
  std::string problem;
  const int sizes[][2] = {{0, 10}, {10, 0}, {-4, 4}, {1000000, 10}};
  for (const auto& size : sizes) {
    problem.clear();
    EXPECT_FALSE(context.create(size[0], size[1], problem)) << size[0] << "x" << size[1];
    EXPECT_FALSE(problem.empty());
    EXPECT_FALSE(context.isCreated());
  }
  ASSERT_TRUE(context.create(8, 8, problem)) << problem;
  context.release();
  EXPECT_FALSE(context.isCreated());
  ASSERT_TRUE(context.create(16, 16, problem)) << problem;
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  unsigned char pixel[4] = {0, 0, 0, 0};
  glReadPixels(15, 15, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_EQ(pixel[2], 255);
}

// A window's GLX context current on the thread blocks the headless one, and
// the failure says so; with the window's context released it is made.
TEST_F(HeadlessGlContextTest, SaysWhenAnotherContextIsCurrent) {
  if (!hadDisplay) GTEST_SKIP() << "needs an X display for the window's context";
  if (glxContext) {
    glXMakeCurrent(glxDisplay, glxDrawable, glxContext);  // the one set aside
  } else {
    setenv("DISPLAY", saved.c_str(), 1);
    ASSERT_TRUE(testing_support::ensureGlContext(2, 2));
    unsetenv("DISPLAY");
  }
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  const GLXContext window = glXGetCurrentContext();
  ASSERT_NE(window, nullptr);

  HeadlessGlContext context;
  std::string problem;
  EXPECT_FALSE(context.create(8, 8, problem));
  EXPECT_NE(problem.find("another context current"), std::string::npos) << problem;
  EXPECT_FALSE(context.isCreated());

  glXMakeCurrent(display, None, nullptr);
  EXPECT_TRUE(context.create(8, 8, problem)) << problem;
  context.release();
  glXMakeCurrent(display, drawable, window);
}

}  // namespace
