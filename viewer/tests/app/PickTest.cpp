#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ViewerFixture.h"
#include "app/TarvikWindow.h"
#include "board/CXMLElement.h"
#include "drawing/BoardDocument.h"
#include "drawing/BoardScene.h"
#include "zintulib.h"

namespace {

using viewer_test::viewer;

// The fixture board's elements at scale 1 in the front view, 600 by 600:
// Q7 (BC547) left of the centre, C3 (100n) right of it.
constexpr int kQ7X = 191, kC3X = 409, kRowY = 300;

class PickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = viewer();
    ASSERT_NE(window, nullptr) << "needs an X display (run under xvfb-run)";
    ASSERT_EQ(window->loadBoard(viewer_test::scratchFile("second.xml").c_str()), 0);
    viewer_test::frontView();
  }
  void pickAt(int x, int y) {
    window->pointerX = x;
    window->pointerY = y;
    window->pickRequested = true;
    window->display();
  }
  std::string label() const { return window->pickLabel->text ? window->pickLabel->text : ""; }
  TarvikWindow* window = nullptr;
};

TEST_F(PickTest, PickShowsNameAndValueAndSelectsTheElement) {
  struct Case {
    int x, y;
    const char* label;
  } cases[] = {{kQ7X, kRowY, "Q7  BC547"}, {kC3X, kRowY, "C3  100n"}, {300, 80, ""}, {kQ7X, kRowY, "Q7  BC547"}};
  for (const Case& c : cases) {
    pickAt(c.x, c.y);
    EXPECT_EQ(label(), c.label) << c.x << "," << c.y;
    EXPECT_FALSE(window->pickRequested);
    EXPECT_EQ(selectedElement, window->pickedElement);
    if (*c.label) {
      ASSERT_NE(window->pickedElement, nullptr);
      EXPECT_EQ(std::string(window->pickedElement->Name), std::string(c.label).substr(0, 2));
    } else {
      EXPECT_EQ(window->pickedElement, nullptr);
    }
  }
}

TEST_F(PickTest, HandMadeHitBuffersAndOverflow) {
  uint32_t buffer[] = {1, 900, 900, 2, 1, 100, 200, 1};  // the nearer record names element 1
  window->applyPickResult(buffer, 8, 2);
  ASSERT_NE(window->pickedElement, nullptr);
  EXPECT_EQ(label(), std::string(window->pickedElement->Name) + "  " + window->pickedElement->Value);
  window->applyPickResult(buffer, 8, -1);  // overflow: not walked, the pick is cleared
  EXPECT_EQ(window->pickedElement, nullptr);
  EXPECT_EQ(selectedElement, nullptr);
  EXPECT_EQ(label(), "");
  uint32_t unknown[] = {1, 5, 5, 4242};  // a name that is no element of the board
  window->applyPickResult(unknown, 4, 1);
  EXPECT_EQ(window->pickedElement, nullptr);
}

TEST_F(PickTest, BoardLoadsClearThePickWhetherOrNotTheyWork) {
  const char* names[] = {"notes.txt", "missing.xml", "second.xml"};
  int expected[] = {-1, -1, 0};
  for (int i = 0; i < 3; ++i) {
    pickAt(kQ7X, kRowY);
    ASSERT_NE(window->pickedElement, nullptr);
    EXPECT_EQ(window->loadBoard(viewer_test::scratchFile(names[i]).c_str()), expected[i]) << names[i];
    EXPECT_EQ(window->pickedElement, nullptr) << names[i];
    EXPECT_EQ(selectedElement, nullptr) << names[i];
    EXPECT_EQ(label(), "") << names[i];
    window->display();  // drawing after the load must not reach the old board
  }
}

TEST_F(PickTest, PointerMoveStartsOneHoverTimerThatRequestsAPick) {
  window->pointerX = 10;
  window->pointerY = 500;
  window->passiveMotion(kC3X, kRowY);
  TimerId pending = window->hoverTimer;
  EXPECT_NE(pending, 0u);
  window->passiveMotion(kC3X + 1, kRowY);  // pending: no second timer
  EXPECT_EQ(window->hoverTimer.load(), pending);
  EXPECT_EQ(window->pointerX, kC3X + 1);
  for (int i = 0; i < 400 && window->hoverTimer != 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(window->hoverTimer.load(), 0u);
  EXPECT_TRUE(window->pickRequested);
  window->display();
  EXPECT_EQ(label(), "C3  100n");
}

TEST_F(PickTest, RestingPointerAndDragsStartNoTimer) {
  window->pointerX = kQ7X;
  window->pointerY = kRowY;
  window->passiveMotion(kQ7X, kRowY);
  EXPECT_EQ(window->hoverTimer.load(), 0u);
  window->mouse(0, 0, kQ7X, kRowY);
  window->motion(kQ7X + 10, kRowY);
  window->mouse(0, 1, kQ7X + 10, kRowY);
  EXPECT_EQ(window->hoverTimer.load(), 0u);
}

}  // namespace
