#include "app/OverlayRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> events;
bool takePresses = false;

bool record(int type, int button, int x, int y) {
  events.push_back(std::to_string(type) + ":" + std::to_string(button) + "@" + std::to_string(x) + "," +
                   std::to_string(y));
  return type == 0 && takePresses;
}

class OverlayRouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    takePresses = false;
  }
  // One GLUT button event as the window handles it: route, camera, flip.
  void click(int button) {
    router.button(button, 1, 2);
    router.finishButton(button);
  }
  OverlayRouter router{record};
};

TEST_F(OverlayRouterTest, PressAndReleaseAlternatePerButton) {
  click(0);
  EXPECT_EQ(router.overlayButton, 1);
  click(0);
  EXPECT_EQ(router.overlayButton, 0);
  std::vector<std::string> expected = {"0:1@1,2", "2:1@1,2"};
  EXPECT_EQ(events, expected);
}

TEST_F(OverlayRouterTest, EveryReleaseCarriesTheButtonOfItsPress) {
  // Releases in either order after overlapping presses, and a wheel notch
  // while a button is held; moves carry the held button pressed last.
  struct Case {
    std::vector<int> buttons;  // GLUT buttons; each toggles press/release
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{0, 2, 2, 0}, {"0:1", "1:1", "0:3", "1:3", "2:3", "1:1", "2:1", "1:0"}},
      {{0, 2, 0, 2}, {"0:1", "1:1", "0:3", "1:3", "2:1", "1:3", "2:3", "1:0"}},
      {{2, 0, 1, 0, 1, 2}, {"0:3", "1:3", "0:1", "1:1", "0:2", "1:2", "2:1", "1:2", "2:2", "1:3", "2:3", "1:0"}},
      {{0, 5, 5, 0}, {"0:1", "1:1", "0:6", "1:6", "2:6", "1:1", "2:1", "1:0"}},
  };
  for (const Case& c : cases) {
    events.clear();
    OverlayRouter fresh{record};
    for (int button : c.buttons) {
      fresh.button(button, 1, 2);
      fresh.finishButton(button);
      fresh.move(1, 2);
    }
    std::vector<std::string> kinds;
    for (const std::string& e : events) kinds.push_back(e.substr(0, e.find('@')));
    EXPECT_EQ(kinds, c.expected);
  }
}

TEST_F(OverlayRouterTest, WheelNotchIsOnePressAndOneRelease) {
  click(5);
  click(5);
  click(6);
  click(6);
  std::vector<std::string> expected = {"0:6@1,2", "2:6@1,2", "0:7@1,2", "2:7@1,2"};
  EXPECT_EQ(events, expected);
}

TEST_F(OverlayRouterTest, ConsumedFollowsTheToolkitsAnswer) {
  takePresses = true;
  router.button(0, 1, 2);
  EXPECT_TRUE(router.overlayConsumed);
  router.finishButton(0);
  router.button(0, 1, 2);  // releases are never taken
  EXPECT_FALSE(router.overlayConsumed);
}

TEST_F(OverlayRouterTest, MovesCarryTheHeldButton) {
  router.move(3, 4);
  click(2);
  router.move(5, 6);
  std::vector<std::string> expected = {"1:0@3,4", "0:3@1,2", "1:3@5,6"};
  EXPECT_EQ(events, expected);
}

TEST_F(OverlayRouterTest, ButtonsOutsideTheEightSlotsAreNotRouted) {
  takePresses = true;
  router.button(8, 1, 2);
  router.finishButton(8);
  router.button(-1, 1, 2);
  EXPECT_FALSE(router.overlayConsumed);
  EXPECT_TRUE(events.empty());
}

}  // namespace
