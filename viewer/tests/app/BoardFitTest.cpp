// The window opens a board, and View / Reset returns to it, whole in view: a
// board whole at the view's own scale keeps that scale exactly, a larger one
// is fitted with a margin on every side.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ViewerFixture.h"
#include "app/BoardFit.h"
#include "app/FileActions.h"
#include "app/MenuActions.h"
#include "app/TarvikWindow.h"
#include "testing/ScratchDirectory.h"

namespace {

// An XML board of an outline width by height millimetres and nothing else.
std::string outlineBoard(int widthMm, int heightMm) {
  const int w = widthMm * 10000, h = heightMm * 10000;
  const int corners[5][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
  std::string board = "<BOARD><NAME>outline</NAME>";
  for (int i = 0; i < 4; ++i)
    board += "<WIRES><X1>" + std::to_string(corners[i][0]) + "</X1><Y1>" + std::to_string(corners[i][1]) + "</Y1><X2>" +
             std::to_string(corners[i + 1][0]) + "</X2><Y2>" + std::to_string(corners[i + 1][1]) +
             "</Y2><LAYER>20</LAYER></WIRES>";
  return board + "</BOARD>";
}

// The box of the pixels of a frame drawn without the overlay that are not
// the background, as [left, right) by [bottom, top) pixel columns and rows.
struct Box {
  int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
};

Box drawnBox(TarvikWindow& window) {
  const int w = window.windowWidth, h = window.windowHeight;
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  window.renderOverlay = false;
  window.captureTarget = pixels.data();
  window.captureWidth = w;
  window.captureHeight = h;
  window.display();
  window.renderOverlay = true;
  Box box;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3];
      if (p[0] == 204 && p[1] == 204 && p[2] == 204) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::min(box.bottom, y);
      box.top = std::max(box.top, y + 1);
    }
  return box;
}

void waitForTheCamera(TarvikWindow& window) {
  for (int i = 0; i < 200 && window.animator->remainingSteps() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST(BoardFit, ABoardTooLargeForTheViewIsFittedWithAMarginAndASmallOneKeepsIt) {
  TarvikWindow* window = viewer_test::viewer();
  ASSERT_NE(window, nullptr) << "needs an X display (run under xvfb-run)";
  struct Case {
    const char* file;
    int widthMm, heightMm;
    bool fitted;  // false: whole at the view's own scales, 1 when opened and reset and 0.4 at start
  } const cases[] = {
      {"wide.xml", 312, 100, true},  // the width decides
      {"tall.xml", 60, 250, true},   // the height decides
      {"small.xml", 80, 60, false},  // the intro board's size, whole at scale 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = viewer_test::scratchFile(c.file);
    ASSERT_TRUE(testing_support::writeFile(file, outlineBoard(c.widthMm, c.heightMm)));
    ASSERT_EQ(openBoardFile(file.c_str()), 0);
    const double opened = window->scale.x;
    if (!c.fitted) {
      EXPECT_EQ(opened, 1);
      EXPECT_EQ(window->openingScale(0.4), 0.4);
      continue;
    }
    EXPECT_LT(opened, 1);
    EXPECT_LT(window->openingScale(0.4), 0.4);
    waitForTheCamera(*window);
    const Box box = drawnBox(*window);
    const int w = window->windowWidth, h = window->windowHeight;
    // Inside the view with its margin (a pixel of slack for the edges'
    // rasterisation), and filling it up to the margin on the tighter axis.
    const double margin[2] = {kFitMargin * w, kFitMargin * h};
    EXPECT_GE(box.left, margin[0] - 1);
    EXPECT_LE(box.right, w - margin[0] + 1);
    EXPECT_GE(box.bottom, margin[1] - 1);
    EXPECT_LE(box.top, h - margin[1] + 1);
    const bool wide = c.widthMm * h > c.heightMm * w;
    const int span = wide ? box.right - box.left : box.top - box.bottom;
    EXPECT_NEAR(span, (wide ? w : h) * (1 - 2 * kFitMargin), 3);
    // View / Reset comes back to the same fit.
    window->scale.set(3, 3, 3);
    ResetAction().run(nullptr);
    EXPECT_EQ(window->scale.x, opened);
  }
  ASSERT_EQ(openBoardFile(viewer_test::scratchFile("intro.xml").c_str()), 0);
}

}  // namespace
