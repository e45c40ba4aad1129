// End to end: the demo program in its own X server, driven with xdotool like
// a user, checked against stored screenshots.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "testing/Image.h"
#include "testing/ScratchDirectory.h"
#include "testing/XSession.h"

namespace {

using testing_support::XSession;

// The demo is built next to this suite: BUILD/toolkit/demo/zintu_demo beside
// BUILD/toolkit/zintu_tests; TARVIK_BINARY_DIR names BUILD when the suite runs
// from elsewhere.
std::string demoPath() {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    self[n] = '\0';
    std::string dir(self);
    dir.erase(dir.find_last_of('/') + 1);
    if (access((dir + "demo/zintu_demo").c_str(), X_OK) == 0) return dir + "demo/zintu_demo";
  }
  const char* bin = std::getenv("TARVIK_BINARY_DIR");
  return std::string(bin ? bin : ".") + "/toolkit/demo/zintu_demo";
}

class DemoEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    demo = demoPath();
    ASSERT_EQ(access(demo.c_str(), X_OK), 0) << demo << " is not built";
    // A working directory whose listing is always the same.
    ASSERT_TRUE(scratch.ok());
    ASSERT_EQ(mkdir(scratch.file("boards").c_str(), 0755), 0);
    ASSERT_TRUE(testing_support::writeFile(scratch.file("intro.xml"), ""));
  }
  // One user step, then time for the demo to draw the next frame.
  void step(XSession& x, const std::string& args) {
    ASSERT_TRUE(x.xdotool(args)) << "xdotool " << args;
    XSession::sleepMs(250);
  }
  // Compares one region of the screen with its reference: small regions, so
  // that a wrong knob or a missing word is more than the tolerated noise. A
  // busy machine may draw late, so the comparison is retried for a while.
  void expectRegion(XSession& x, const char* reference, int left, int top, int width, int height) {
    const std::string path = std::string("toolkit/tests/reference/") + reference;
    testing_support::CompareResult result;
    for (int attempt = 0; attempt < 12; ++attempt) {
      XSession::sleepMs(300);
      const testing_support::RgbImage shot = x.screenshot(left, top, width, height);
      ASSERT_EQ(shot.width, width) << "no screenshot";
      result = testing_support::matchReference(shot, path, 24, 0.002);
      if (result.same) return;
    }
    ADD_FAILURE() << reference << ": " << result.message;
  }

  std::string demo;
  testing_support::ScratchDirectory scratch{"zintu-demo"};
  const std::string& dir = scratch.path();
};

TEST_F(DemoEndToEnd, MenuSliderTextFieldAndFileBrowser) {
  XSession x(1024, 768);
  ASSERT_TRUE(x.ok());
  ASSERT_TRUE(x.launch({demo}, dir));
  ASSERT_TRUE(x.waitForWindow("Zintu Demo", 10000));
  XSession::sleepMs(700);

  // A right click on the background opens the menu at the pointer; "About"
  // opens a message window.
  step(x, "mousemove 400 450");
  step(x, "click 3");
  expectRegion(x, "widgets_e2e_menu.png", 390, 440, 130, 100);
  step(x, "mousemove 420 499");
  step(x, "click 1");
  step(x, "mousemove 400 337");  // the message window's Ok button
  step(x, "click 1");

  // Drag the Alpha slider's knob to the far right: the value reads 1.00.
  step(x, "mousemove 182 197");
  step(x, "mousedown 1");
  step(x, "mousemove 230 197");
  step(x, "mousemove 300 200");
  step(x, "mouseup 1");

  // Type into the text field.
  step(x, "mousemove 500 265");
  step(x, "click 1");
  step(x, "type --delay 50 hello");

  // File > Open... shows the browser; Cancel closes it.
  step(x, "mousemove 400 450");
  step(x, "click 3");
  step(x, "mousemove 420 480");
  step(x, "mousemove 520 487");
  step(x, "click 1");
  expectRegion(x, "widgets_e2e_browser.png", 150, 160, 504, 304);
  step(x, "mousemove 612 437");
  step(x, "click 1");
  step(x, "mousemove 700 560");
  expectRegion(x, "widgets_e2e_slider.png", 20, 180, 280, 100);
  expectRegion(x, "widgets_e2e_text.png", 330, 245, 290, 40);
  expectRegion(x, "widgets_e2e_status.png", 20, 340, 600, 72);

  EXPECT_TRUE(x.running()) << "the demo ended early";
  x.terminate();
}

}  // namespace
