#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "MenuGeometry.h"
#include "ViewerSession.h"
#include "WindowClose.h"
#include "platform/RawPng.h"

namespace {

using e2e::boardExtent;
using e2e::differingFraction;
using e2e::Extent;
using e2e::keep;
using e2e::ViewerSession;
using testing_support::matchReference;
using testing_support::RgbImage;

constexpr int kTolerance = 24;

class ViewerEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(viewer.x().ok()) << "Xvfb did not start";
    ASSERT_TRUE(viewer.start()) << "tarvik3d did not open its window";
  }
  void TearDown() override {
    if (HasFailure()) keep(viewer.shot(), std::string("e2e-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  // With TARVIK_E2E_STEPS=1 every step's picture is kept for a person to look at.
  void step(const char* name) {
    if (std::getenv("TARVIK_E2E_STEPS")) {
      keep(viewer.shot(), std::string("step-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                              "-" + name);
    }
  }
  // The picture after the program has shown the effect of the last input.
  RgbImage after(const RgbImage& before, const char* what = "") {
    RgbImage next = viewer.changed(before, 0, 0, ViewerSession::kSize, ViewerSession::kSize);
    EXPECT_GT(next.width, 0) << "the picture did not change: " << what;
    return next.width > 0 ? next : viewer.settled();
  }
  RgbImage openMenu() {
    RgbImage before = viewer.settled();
    viewer.click(e2e::kMenuAt.x, e2e::kMenuAt.y, 3);
    return after(before, "menu");
  }
  // Right click, hover the top-level row, click the k-th entry of its submenu.
  RgbImage command(int row, int k) {
    RgbImage menu = openMenu();
    e2e::Point top = e2e::topEntry(row);
    viewer.moveTo(top.x, top.y);
    RgbImage sub = after(menu, "submenu");
    step("submenu");
    e2e::Point entry = e2e::subEntry(row, k);
    viewer.click(entry.x, entry.y);
    return after(sub, "command");
  }
  void expectReference(const RgbImage& image, const std::string& name) {
    auto result = matchReference(image, "viewer/tests/e2e/references/" + name + ".png", kTolerance, 0.01);
    EXPECT_TRUE(result.same) << name << ": " << result.message;
  }
  ViewerSession viewer;
};

TEST_F(ViewerEndToEnd, OpeningAnimationGrowsTheBoardIntoView) {
  viewer.waitMs(2500);
  Extent early = boardExtent(viewer.shot());
  ASSERT_TRUE(viewer.waitForOpeningView(30000)) << "the walk did not end in the opening view";
  RgbImage end = viewer.settled();
  Extent done = boardExtent(end);
  EXPECT_GT(done.count, 20000);
  EXPECT_LT(early.count, done.count / 2) << "the board should still be small early in the walk";
  EXPECT_NEAR(done.centerX(), 300, 3);
  EXPECT_NEAR(done.centerY(), 300, 3);
  // The "FPS" and "Pick" windows with their title bars.
  EXPECT_LT(e2e::backgroundFraction(end, 10, 10, 61, 41), 0.05);
  EXPECT_LT(e2e::backgroundFraction(end, 100, 10, 201, 41), 0.05);
  expectReference(end, "opening");
}

TEST_F(ViewerEndToEnd, MouseDragsAndWheelMoveTheCamera) {
  viewer.finishOpening();
  RgbImage start = viewer.settled();
  Extent base = boardExtent(start);
  ASSERT_GT(base.count, 20000) << "the board is not in view";

  // Left drag to the right by 100 pixels pans by 0.2 units: at scale 0.4,
  // with 0.83 units across 600 pixels at the board's distance, 58 pixels.
  viewer.drag(480, 450, 580, 450, 1);
  RgbImage panned = after(start, "line 94");
  Extent p = boardExtent(panned);
  EXPECT_NEAR(p.centerX() - base.centerX(), 58, 6);
  EXPECT_NEAR(p.centerY(), base.centerY(), 2);
  viewer.drag(580, 450, 480, 450, 1);
  RgbImage back = after(panned, "line 99");
  EXPECT_NEAR(boardExtent(back).centerX(), base.centerX(), 2);

  // Right drag turns the board about y: it looks narrower.
  viewer.drag(480, 450, 540, 450, 3);
  RgbImage turned = after(back, "line 104");
  EXPECT_LT(boardExtent(turned).width(), base.width() - 20);
  expectReference(turned, "turned");
  viewer.drag(540, 450, 480, 450, 3);
  RgbImage unturned = after(turned, "line 108");
  EXPECT_NEAR(boardExtent(unturned).width(), base.width(), 3);

  // Both buttons held, down by 40 pixels: scale 0.4 -> 0.6.
  viewer.moveTo(480, 450);
  viewer.waitMs(100);
  viewer.x().xdotool("mousedown 1");
  viewer.waitMs(100);
  viewer.x().xdotool("mousedown 3");
  viewer.waitMs(100);
  for (int y = 455; y <= 490; y += 5) {
    viewer.moveTo(480, y);
    viewer.waitMs(40);
  }
  viewer.x().xdotool("mouseup 1");
  viewer.waitMs(100);
  viewer.x().xdotool("mouseup 3");
  RgbImage zoomedImage = after(unturned, "line 125");
  Extent zoomed = boardExtent(zoomedImage);
  EXPECT_NEAR(static_cast<double>(zoomed.width()) / base.width(), 1.5, 0.05);

  // One notch of the wheel towards the user zooms in by 1.25.
  viewer.wheel(560, 560, true);
  RgbImage wheeledImage = after(zoomedImage, "line 131");
  Extent wheeled = boardExtent(wheeledImage);
  EXPECT_NEAR(static_cast<double>(wheeled.width()) / zoomed.width(), 1.25, 0.05);
  viewer.wheel(560, 560, false);
  EXPECT_NEAR(boardExtent(after(wheeledImage, "line 135")).width(), zoomed.width(), 4);
}

TEST_F(ViewerEndToEnd, DragOnAWindowMovesTheWindowNotTheBoard) {
  viewer.finishOpening();
  RgbImage before = viewer.settled();
  // The "Pick" window's title bar, dragged down by 100 pixels.
  viewer.drag(200, 18, 200, 118, 1);
  RgbImage moved = after(before, "line 143");
  Extent a = boardExtent(before), b = boardExtent(moved);
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.top, b.top);
  EXPECT_EQ(a.width(), b.width());
  // The window is now 100 pixels lower and its old place shows the background.
  EXPECT_LT(e2e::regionDifference(before, 100, 10, moved, 100, 110, 201, 41), 0.02);
  EXPECT_GT(e2e::backgroundFraction(moved, 100, 10, 201, 41), 0.98);
  // Afterwards a drag on the background moves the board again.
  viewer.drag(480, 450, 530, 450, 1);
  EXPECT_GT(boardExtent(after(moved, "line 153")).left, a.left + 20);
}

TEST_F(ViewerEndToEnd, ClickOfAnotherButtonDuringAWindowDragDoesNotKeepTheWindowCaptured) {
  viewer.finishOpening();
  RgbImage before = viewer.settled();
  // The left button held on the "Pick" window's title bar, a right click
  // meanwhile, then the left release.
  viewer.moveTo(200, 18);
  viewer.waitMs(60);
  viewer.x().xdotool("mousedown 1");
  viewer.waitMs(60);
  viewer.x().xdotool("click 3");
  viewer.waitMs(60);
  viewer.x().xdotool("mouseup 1");
  viewer.waitMs(100);
  // With no button held the pointer moves away: the window stays.
  viewer.moveTo(200, 118);
  viewer.waitMs(60);
  viewer.moveTo(260, 160);
  RgbImage later = viewer.settled();
  EXPECT_LT(e2e::regionDifference(before, 100, 10, later, 100, 10, 201, 41), 0.02) << "the window followed the pointer";
  // And a drag on the background moves the board, not the window.
  viewer.drag(480, 450, 530, 450, 1);
  RgbImage dragged = after(later, "board drag");
  EXPECT_GT(boardExtent(dragged).left, boardExtent(before).left + 20);
  EXPECT_LT(e2e::regionDifference(before, 100, 10, dragged, 100, 10, 201, 41), 0.02);
}

TEST_F(ViewerEndToEnd, RightClickOpensTheMenuAtThePointer) {
  viewer.finishOpening();
  RgbImage before = viewer.settled();
  RgbImage menu = openMenu();
  step("menu");
  // The menu's panel covers the area right below and beside the pointer.
  EXPECT_GT(differingFraction(before, menu, e2e::kMenuAt.x + 5, e2e::kMenuAt.y + 5, 60, 80), 0.5);
  EXPECT_LT(differingFraction(before, menu, e2e::kMenuAt.x - 60, e2e::kMenuAt.y - 60, 50, 50), 0.01);
  expectReference(menu, "menu");
  // A left click elsewhere closes it.
  viewer.click(100, 500);
  RgbImage closed = after(menu, "line 167");
  EXPECT_LT(differingFraction(before, closed, 0, 60, 600, 540), 0.01);
  // A right drag on the background turns the board and opens no menu.
  viewer.drag(480, 450, 510, 450, 3);
  RgbImage turned = after(closed, "line 171");
  EXPECT_GT(differingFraction(closed, turned, 180, 220, 240, 160), 0.1);
  EXPECT_LT(differingFraction(closed, turned, e2e::kMenuAt.x + 5, e2e::kMenuAt.y + 5, 60, 80), 0.01);
}

TEST_F(ViewerEndToEnd, SettingsChangeHowTheBoardIsDrawn) {
  viewer.finishOpening();
  RgbImage base = viewer.settled();
  Extent baseExtent = boardExtent(base);

  RgbImage dialog = command(e2e::kViewRow, 2);  // Settings
  step("dialog");
  expectReference(dialog, "settings-dialog");
  viewer.click(e2e::modeButton(1).x, e2e::modeButton(1).y);  // wireframe
  RgbImage chosen = after(dialog, "line 185");
  viewer.click(e2e::kSettingsOk.x, e2e::kSettingsOk.y);
  RgbImage wire = after(chosen, "line 187");
  EXPECT_LT(boardExtent(wire).count, baseExtent.count / 10) << "wireframe draws black lines, no green faces";
  expectReference(wire, "wireframe");

  dialog = command(e2e::kViewRow, 2);
  viewer.click(e2e::modeButton(4).x, e2e::modeButton(4).y);  // gouraud shaded again
  chosen = after(dialog, "line 193");
  viewer.drag(e2e::kAlphaSliderMiddle.x, e2e::kAlphaSliderMiddle.y, e2e::kAlphaSliderLeft.x - 30,
              e2e::kAlphaSliderLeft.y, 1);
  chosen = after(chosen, "line 196");
  viewer.click(e2e::kSettingsOk.x, e2e::kSettingsOk.y);
  RgbImage clear = after(chosen, "line 198");
  EXPECT_LT(boardExtent(clear).count, baseExtent.count / 10) << "board alpha 0: the body is see-through";
  expectReference(clear, "alpha-zero");

  // Unlit and lit colours differ most where the light falls at a slant: the
  // board is turned by 50 degrees first.
  viewer.drag(470, 500, 570, 500, 3);
  RgbImage slanted = after(clear, "slant");
  dialog = command(e2e::kViewRow, 2);
  viewer.drag(e2e::kAlphaSliderMiddle.x - 30, e2e::kAlphaSliderMiddle.y, e2e::kAlphaSliderRight.x + 30,
              e2e::kAlphaSliderRight.y, 1);
  chosen = after(dialog, "alpha back to 1");
  viewer.click(e2e::kSettingsOk.x, e2e::kSettingsOk.y);
  RgbImage lit = after(chosen, "lit");
  Extent litExtent = boardExtent(base);
  EXPECT_GT(differingFraction(slanted, lit, litExtent.left, litExtent.top, litExtent.width(), 60), 0.3)
      << "the body is opaque again";

  dialog = command(e2e::kViewRow, 2);
  viewer.click(e2e::kLightsBox.x, e2e::kLightsBox.y);  // lights off
  chosen = after(dialog, "lights box");
  viewer.click(e2e::kSettingsOk.x, e2e::kSettingsOk.y);
  RgbImage unlit = after(chosen, "unlit");
  EXPECT_GT(differingFraction(lit, unlit, litExtent.left, litExtent.top, litExtent.width(), 60), 0.3)
      << "unlit colours differ from lit ones";
  expectReference(unlit, "unlit");
}

TEST_F(ViewerEndToEnd, LightsDialogTurnsTheLight) {
  viewer.finishOpening();
  RgbImage base = viewer.settled();
  Extent e = boardExtent(base);
  RgbImage dialog = command(e2e::kViewRow, 3);  // Lights
  step("dialog");
  expectReference(dialog, "lights-dialog");
  viewer.drag(e2e::kLightXMiddle.x, e2e::kLightXMiddle.y, e2e::kLightXLeft.x - 20, e2e::kLightXLeft.y, 1);
  RgbImage slid = after(dialog, "line 225");
  viewer.click(e2e::kLightsOk.x, e2e::kLightsOk.y);
  RgbImage moved = after(slid, "line 227");
  EXPECT_GT(differingFraction(base, moved, e.left, e.top, e.width(), 100), 0.3) << "light from the side";
  expectReference(moved, "light-x0");

  // With "track" cleared the light is fixed to the board: turning the board
  // turns its lit side with it, unlike with "track" set.
  dialog = command(e2e::kViewRow, 3);
  viewer.click(e2e::kTrackBox.x, e2e::kTrackBox.y);
  RgbImage unticked = after(dialog, "line 235");
  viewer.click(e2e::kLightsOk.x, e2e::kLightsOk.y);
  RgbImage fixed = after(unticked, "line 237");
  viewer.drag(480, 450, 540, 480, 3);
  RgbImage turnedFixed = after(fixed, "line 239");
  dialog = command(e2e::kViewRow, 3);
  viewer.click(e2e::kTrackBox.x, e2e::kTrackBox.y);  // track again
  RgbImage ticked = after(dialog, "line 242");
  viewer.click(e2e::kLightsOk.x, e2e::kLightsOk.y);
  RgbImage turnedTracked = after(ticked, "line 244");
  Extent t = boardExtent(turnedTracked);
  EXPECT_GT(differingFraction(turnedFixed, turnedTracked, t.left, t.top, t.width(), 100), 0.2);
}

TEST_F(ViewerEndToEnd, ResetReturnsToTheFrontView) {
  viewer.finishOpening();
  RgbImage start = viewer.settled();
  viewer.drag(480, 450, 560, 500, 3);
  RgbImage turned = after(start, "line 253");
  viewer.drag(480, 450, 530, 420, 1);
  RgbImage moved = after(turned, "line 255");
  command(e2e::kViewRow, 0);  // Reset
  viewer.waitMs(2500);
  RgbImage reset = viewer.settled();
  Extent e = boardExtent(reset);
  EXPECT_NEAR(e.centerX(), 300, 3);
  EXPECT_NEAR(e.centerY(), 300, 3);
  EXPECT_NEAR(static_cast<double>(e.width()) / boardExtent(start).width(), 2.5, 0.1) << "scale 1, not 0.4";
  expectReference(reset, "reset");
}

TEST_F(ViewerEndToEnd, RestingOnAPartShowsItAndHighlightsIt) {
  viewer.finishOpening();
  RgbImage before = viewer.settled();
  // The LED at the left of the board's lower half.
  viewer.moveTo(233, 355);
  viewer.waitMs(50);
  viewer.moveTo(234, 356);
  RgbImage picked = after(before, "line 273");
  step("picked");
  expectReference(viewer.shot(100, 10, 201, 41), "pick-label");
  EXPECT_GT(differingFraction(before, picked, 101, 33, 199, 17), 0.02) << "the Pick window shows text";
  EXPECT_GT(differingFraction(before, picked, 224, 346, 20, 20), 0.1) << "the part is highlighted";
  // Onto empty background: the label empties and the highlight goes.
  viewer.moveTo(500, 550);
  viewer.waitMs(50);
  viewer.moveTo(501, 550);
  RgbImage cleared = after(picked, "line 282");
  EXPECT_LT(differingFraction(before, cleared, 101, 33, 199, 17), 0.01);
  EXPECT_LT(differingFraction(before, cleared, 224, 346, 20, 20), 0.01);
}

TEST_F(ViewerEndToEnd, OpenReplacesTheBoardAndReportsFilesThatAreNoBoards) {
  viewer.finishOpening();
  RgbImage intro = viewer.settled();
  RgbImage browser = command(e2e::kFileRow, 0);  // Open
  step("browser");
  // The list shows the working directory: the folder first, then many files.
  EXPECT_GT(differingFraction(intro, browser, 152, 207, 380, 200), 0.3);
  // The first entry, "/boards", is in the name field: Ok enters the folder,
  // which lists "/misc" and "second.xml".
  viewer.click(e2e::kBrowserOk.x, e2e::kBrowserOk.y);
  RgbImage boards = after(browser, "line 297");
  expectReference(viewer.shot(50, 150, 500, 300), "browser-boards");
  viewer.click(e2e::kListX, e2e::kListFirstRowY + e2e::kListRowHeight);  // second.xml
  RgbImage chosen = after(boards, "line 300");
  viewer.click(e2e::kBrowserOk.x, e2e::kBrowserOk.y);
  RgbImage second = after(chosen, "line 302");
  step("second");
  expectReference(second, "second-board");
  Extent s = boardExtent(second);
  EXPECT_NEAR(s.centerX(), 300, 3) << "front view at scale 1";

  // "/misc" holds notes.txt, which is no board.
  browser = command(e2e::kFileRow, 0);
  viewer.click(e2e::kBrowserOk.x, e2e::kBrowserOk.y);  // enter /boards
  boards = after(browser, "line 311");
  viewer.click(e2e::kBrowserOk.x, e2e::kBrowserOk.y);  // enter /misc (first entry)
  RgbImage misc = after(boards, "line 313");
  viewer.click(e2e::kBrowserOk.x, e2e::kBrowserOk.y);  // accept notes.txt
  RgbImage message = after(misc, "line 315");
  step("message");
  expectReference(message, "error-reading-file");
  viewer.click(e2e::kMessageOk.x, e2e::kMessageOk.y);
  RgbImage kept = after(message, "line 319");
  EXPECT_LT(differingFraction(second, kept, 0, 60, 600, 540), 0.01) << "the old board stays";
}

TEST_F(ViewerEndToEnd, ExportWritesTheViewAsPng) {
  viewer.finishOpening();
  RgbImage view = viewer.settled();
  RgbImage browser = command(e2e::kExportRow, 0);  // Png
  viewer.click(e2e::kNameField.x, e2e::kNameField.y);
  for (int i = 0; i < 12; ++i) viewer.x().xdotool("key BackSpace");
  viewer.x().xdotool("type view.png");
  RgbImage typed = after(browser, "line 330");
  step("typed");
  viewer.click(e2e::kBrowserOk.x, e2e::kBrowserOk.y);
  after(typed, "line 333");

  RgbImage image;
  RawPngInfo info;
  ASSERT_TRUE(readRawPng(viewer.dir() + "/view.png", image, info));
  EXPECT_EQ(image.width, 600);
  EXPECT_EQ(image.height, 600);
  EXPECT_EQ(info.colorType, 2);
  EXPECT_EQ(info.srgbIntent, PNG_sRGB_INTENT_PERCEPTUAL);
  EXPECT_TRUE(info.hasGamma);
  EXPECT_NEAR(info.gamma, 0.45455, 1e-9);
  // The same scene as on the screen, the right way up, without the status windows.
  Extent shown = boardExtent(view), written = boardExtent(image);
  EXPECT_EQ(shown.left, written.left);
  EXPECT_EQ(shown.top, written.top);
  EXPECT_EQ(shown.bottom, written.bottom);
  EXPECT_GT(e2e::backgroundFraction(image, 10, 10, 291, 41), 0.99);
  EXPECT_LT(differingFraction(view, image, 0, 60, 600, 540), 0.01);
}

TEST_F(ViewerEndToEnd, QuitEndsWithStatusZero) {
  viewer.finishOpening();
  openMenu();
  e2e::Point quit = e2e::topEntry(e2e::kQuitRow);
  viewer.click(quit.x, quit.y);
  EXPECT_EQ(viewer.x().waitExit(15000), 0);
}

TEST_F(ViewerEndToEnd, ClosingTheWindowEndsTheProgramCleanly) {
  viewer.waitMs(1000);  // the opening walk's timer is running
  EXPECT_TRUE(e2e::requestWindowClose(viewer.x().display(), "3d Tarvik"));
  EXPECT_EQ(viewer.x().waitExit(15000), 0);
}

}  // namespace
