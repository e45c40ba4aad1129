/*
 * Runs the viewer's menu commands against the one viewer window the process shares, which each
 * test gets from viewer() in SetUp. The tests check the menu tree and the action bound to each
 * entry, the Reset glide, and the About, Settings and Lights dialogs writing into renderSettings.
 * They also cover the fullscreen toggle, opening good, broken and unreadable files, the file
 * browser behind Open and Export, PNG export and Quit. Because the window outlives each test,
 * SetUp puts renderSettings back to its defaults and TearDown closes the Message, About and Open
 * file windows a test may leave open. Export is checked by comparing the written PNG with frames
 * captured through captureTarget, with and without the overlay.
 */
#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <string>
#include <typeinfo>
#include <vector>

#include "../platform/RawPng.h"
#include "ViewerFixture.h"
#include "app/FileActions.h"
#include "app/MenuActions.h"
#include "app/SettingsDialogs.h"
#include "app/TarvikWindow.h"
#include "board/CXMLWorld.h"
#include "drawing/BoardDocument.h"
#include "scene/RenderSettings.h"
#include "testing/ScratchDirectory.h"
#include "zintulib.h"

#define SLEEP_MS(ms) std::this_thread::sleep_for(std::chrono::milliseconds(ms))

namespace {

using viewer_test::findWindow;
using viewer_test::viewer;

class CommandsTest : public ::testing::Test {
 protected:
  // The dialog tests read their starting values from these defaults: alpha 1, mode tag 4 and
  // lights on in Settings, and light position 0.5, 0.5, 1 in Lights.
  void SetUp() override {
    window = viewer();
    ASSERT_NE(window, nullptr) << "needs an X display (run under xvfb-run)";
    renderSettings.setDefaults();
  }
  void TearDown() override {
    // A failed ASSERT returns before a test's own cleanup, so any of these windows left open would
    // stay on the shared screen and confuse findWindow in later tests.
    for (const char* caption : {"Message", "About", "Open file"}) viewer_test::closeWindows(caption);
  }
  TarvikWindow* window = nullptr;
};

// Compares the exact dynamic type, so a subclass of T does not match. The null check comes first
// because typeid of a dereferenced null polymorphic pointer throws.
template <typename T>
bool actionIs(Action* action) {
  return action && typeid(*action) == typeid(T);
}

// Keeps a null in place of any child that is not a MenuItem, so indices still match screen
// positions; callers assert each entry before use. A null menu gives an empty list.
std::vector<MenuItem*> entries(PopupMenu* menu) {
  std::vector<MenuItem*> items;
  if (!menu) return items;
  for (Control* c = menu->panel->firstChild; c; c = c->nextSibling) items.push_back(dynamic_cast<MenuItem*>(c));
  return items;
}

TEST_F(CommandsTest, MainMenuHoldsEveryCommandInOrder) {
  std::vector<MenuItem*> top = entries(window->mainMenu);
  const char* captions[] = {"File", "View", "Export", "-", "Help", "-", "Quit"};
  ASSERT_EQ(top.size(), 7u);
  for (size_t i = 0; i < top.size(); ++i) {
    ASSERT_NE(top[i], nullptr);
    EXPECT_STREQ(top[i]->text, captions[i]);
  }
  EXPECT_TRUE(actionIs<QuitAction>(top[6]->clickAction));
  ASSERT_NE(top[6]->bitmap, nullptr);
  EXPECT_TRUE(top[6]->bitmap->loaded);

  struct Sub {
    int parent;
    std::vector<const char*> captions;
  } subs[] = {{0, {"Open"}}, {1, {"Reset", "Fullscreen", "Settings", "Lights"}}, {2, {"Png"}}, {4, {"About"}}};
  for (const Sub& s : subs) {
    std::vector<MenuItem*> items = entries(top[s.parent]->submenu);
    ASSERT_EQ(items.size(), s.captions.size()) << top[s.parent]->text;
    for (size_t i = 0; i < items.size(); ++i) EXPECT_STREQ(items[i]->text, s.captions[i]);
  }
  std::vector<MenuItem*> file = entries(top[0]->submenu);
  EXPECT_TRUE(actionIs<OpenAction>(file[0]->clickAction));
  ASSERT_NE(file[0]->bitmap, nullptr);
  std::vector<MenuItem*> view = entries(top[1]->submenu);
  EXPECT_TRUE(actionIs<ResetAction>(view[0]->clickAction));
  EXPECT_TRUE(actionIs<FullscreenAction>(view[1]->clickAction));
  EXPECT_TRUE(actionIs<SettingsAction>(view[2]->clickAction));
  EXPECT_TRUE(actionIs<LightsAction>(view[3]->clickAction));
  EXPECT_TRUE(actionIs<ExportAction>(entries(top[2]->submenu)[0]->clickAction));
  EXPECT_TRUE(actionIs<AboutAction>(entries(top[4]->submenu)[0]->clickAction));
  // Entries that open a submenu carry no click action of their own.
  for (int i : {0, 1, 2, 4}) EXPECT_EQ(top[i]->clickAction, nullptr);
}

TEST_F(CommandsTest, ResetGlidesToTheFrontViewAtScaleOne) {
  window->translation.set(0.4, -0.2, 0);
  window->rotation.set(10, 20, 30);
  window->scale.set(3, 3, 3);
  // The window's vectors take the targets at once while the animator walks the drawn camera
  // towards them, so they can be checked without waiting.
  ResetAction().run(nullptr);
  EXPECT_EQ(window->translation.x, 0);
  EXPECT_EQ(window->rotation.x, 360);
  EXPECT_EQ(window->rotation.z, 360);
  EXPECT_EQ(window->scale.y, 1);
  // A 2000 ms glide: 100 steps, of which the timer may already have taken a
  // few while the command drew its frame.
  EXPECT_LE(window->animator->remainingSteps(), 100);
  EXPECT_GE(window->animator->remainingSteps(), 80);
}

TEST_F(CommandsTest, AboutWindowShowsTheVersionAndIsModal) {
  AboutAction().run(nullptr);
  Window* about = findWindow("About");
  ASSERT_NE(about, nullptr);
  // Window bounds are inclusive, hence the +1 when checking the 200-pixel width.
  EXPECT_EQ(about->right - about->left + 1, 200);
  // The dialog being the screen's exclusive child is what makes it modal.
  EXPECT_EQ(screen->exclusiveChild, about);
  std::vector<std::string> lines;
  Button* ok = nullptr;
  for (Control* c = about->firstChild; c; c = c->nextSibling) {
    if (Label* l = dynamic_cast<Label*>(c)) lines.push_back(l->text);
    if (Button* b = dynamic_cast<Button*>(c)) ok = b;
  }
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Tarvik 3d viewer");
  EXPECT_EQ(lines[2], "version 0.1.0");
  EXPECT_EQ(lines[3], buildStamp());
  EXPECT_NE(lines[3].find(" - "), std::string::npos);
  ASSERT_NE(ok, nullptr);
  ok->clickAction->run(ok);
  EXPECT_EQ(findWindow("About"), nullptr);
  // Draws a frame after the dialog is gone, so the next tests start from a drawn window.
  window->display();
}

TEST_F(CommandsTest, FullscreenTwiceRestoresTheGeometry) {
  int x = glutGet(GLUT_WINDOW_X), y = glutGet(GLUT_WINDOW_Y);
  FullscreenAction().run(nullptr);
  EXPECT_TRUE(isFullscreen);
  // Before going fullscreen, the command records the window's 600 by 600 size and its position so
  // the second toggle can restore them.
  EXPECT_EQ(savedGeometry.width, 600);
  EXPECT_EQ(savedGeometry.height, 600);
  EXPECT_EQ(savedGeometry.x, x);
  EXPECT_EQ(savedGeometry.y, y);
  glutMainLoopEvent();
  FullscreenAction().run(nullptr);
  EXPECT_FALSE(isFullscreen);
  // Restoring the size goes through the window system, so several event rounds are pumped before
  // the size is read back.
  for (int i = 0; i < 20; ++i) glutMainLoopEvent();
  EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), 600);
  EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 600);
}

TEST_F(CommandsTest, SettingsDialogShowsAndWritesTheSettings) {
  SettingsAction().run(nullptr);
  Window* dialog = findWindow("Settings");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(settingsWindow, dialog);
  Slider* alpha = nullptr;
  RadioControl* group = nullptr;
  Checkbox* lights = nullptr;
  Button* ok = nullptr;
  std::vector<Radiobutton*> modes;
  for (Control* c = dialog->firstChild; c; c = c->nextSibling) {
    if (auto* s = dynamic_cast<Slider*>(c)) alpha = s;
    if (auto* g = dynamic_cast<RadioControl*>(c)) group = g;
    if (auto* b = dynamic_cast<Checkbox*>(c)) lights = b;
    if (auto* b = dynamic_cast<Button*>(c)) ok = b;
    if (auto* r = dynamic_cast<Radiobutton*>(c)) modes.push_back(r);
  }
  ASSERT_TRUE(alpha && group && lights && ok);
  // The five radio buttons are children of the dialog itself, next to the group that tracks the
  // selection.
  ASSERT_EQ(modes.size(), 5u);
  EXPECT_FLOAT_EQ(alpha->value.get(), 1.0f);
  ASSERT_NE(group->selected, nullptr);
  EXPECT_EQ(group->selected->tag, 4);
  EXPECT_TRUE(lights->state.get());

  // A second Settings command only raises the open dialog.
  SettingsAction().run(nullptr);
  int count = 0;
  for (Control* c = screen->firstChild; c; c = c->nextSibling) {
    auto* w = dynamic_cast<Window*>(c);
    if (w && std::strcmp(w->caption, "Settings") == 0) ++count;
  }
  EXPECT_EQ(count, 1);
  EXPECT_EQ(screen->lastChild, dialog);

  alpha->setValue(0.25f);
  EXPECT_FLOAT_EQ(renderSettings.boardAlpha, 0.25f);
  // Setting the selection directly fires nothing, so the group's change action is run by hand.
  // Mode 1 turns edges on and colours off.
  group->selected = modes[1];
  group->changeAction->run(group);
  EXPECT_EQ(renderSettings.renderMode, 1);
  EXPECT_TRUE(renderSettings.drawEdges);
  EXPECT_FALSE(renderSettings.useColors);
  lights->setState(false);
  EXPECT_FALSE(renderSettings.lights);
  window->display();

  ok->clickAction->run(ok);
  EXPECT_EQ(settingsWindow, nullptr);
  EXPECT_EQ(findWindow("Settings"), nullptr);
  // The next opening shows the settings as they are now.
  SettingsAction().run(nullptr);
  dialog = findWindow("Settings");
  ASSERT_NE(dialog, nullptr);
  for (Control* c = dialog->firstChild; c; c = c->nextSibling) {
    if (auto* s = dynamic_cast<Slider*>(c)) {
      EXPECT_FLOAT_EQ(s->value.get(), 0.25f);
    }
    if (auto* g = dynamic_cast<RadioControl*>(c)) {
      EXPECT_EQ(g->selected ? g->selected->tag : -1, 1);
    }
    if (auto* b = dynamic_cast<Checkbox*>(c)) {
      EXPECT_FALSE(b->state.get());
    }
  }
  // This second dialog is not closed through OK, so it is deleted and the global pointer cleared
  // by hand; otherwise the next Settings command would raise a deleted window.
  delete dialog;
  settingsWindow = nullptr;
}

TEST_F(CommandsTest, LightsDialogShowsAndWritesTheLight) {
  LightsAction().run(nullptr);
  Window* dialog = findWindow("Lights");
  ASSERT_NE(dialog, nullptr);
  std::vector<Slider*> sliders;
  Checkbox* track = nullptr;
  Button* ok = nullptr;
  for (Control* c = dialog->firstChild; c; c = c->nextSibling) {
    if (auto* s = dynamic_cast<Slider*>(c)) sliders.push_back(s);
    if (auto* b = dynamic_cast<Checkbox*>(c)) track = b;
    if (auto* b = dynamic_cast<Button*>(c)) ok = b;
  }
  ASSERT_EQ(sliders.size(), 3u);
  ASSERT_TRUE(track && ok);
  const float expected[] = {0.5f, 0.5f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    // Each slider's tag is the index of the lightPosition component it writes.
    EXPECT_EQ(sliders[i]->tag, i);
    EXPECT_FLOAT_EQ(sliders[i]->value.get(), expected[i]);
  }
  EXPECT_TRUE(track->state.get());
  sliders[0]->setValue(0.0f);
  sliders[2]->setValue(0.75f);
  EXPECT_DOUBLE_EQ(renderSettings.lightPosition[0], 0.0);
  EXPECT_DOUBLE_EQ(renderSettings.lightPosition[1], 0.5);
  EXPECT_DOUBLE_EQ(renderSettings.lightPosition[2], 0.75);
  track->setState(false);
  EXPECT_FALSE(renderSettings.track);
  window->display();
  ok->clickAction->run(ok);
  EXPECT_EQ(lightsWindow, nullptr);
  EXPECT_EQ(findWindow("Lights"), nullptr);
}

// The result code decides the check: -1 means nothing was read and the old board stays, 1 means a
// parse error after a partial read, and 0 means success.
TEST_F(CommandsTest, OpeningFilesReportsFailuresAndJumpsToTheFrontView) {
  // A folder and a FIFO with board names are no boards; the FIFO, which has
  // no writer, must not block the viewer.
  const std::string folder = viewer_test::scratchDir() + "/folder.xml";
  const std::string fifo = viewer_test::scratchDir() + "/pipe.xml";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Boards that stop part-way are shown as far as they were read.
  const std::string truncated = "<BOARD>\n <WIRES><X1>7</X1></WIRES>\n <ELEMENTS><NAME>E1";
  const std::string junk = "<BOARD>\n <WIRES><X1>7</X1></WIRES>\n\n \x01 <WIRES/></BOARD>";
  ASSERT_TRUE(testing_support::writeFile(viewer_test::scratchDir() + "/truncated.xml", truncated));
  ASSERT_TRUE(testing_support::writeFile(viewer_test::scratchDir() + "/junk.xml", junk));
  struct Case {
    const char* name;
    int result;
    const char* message;
  } cases[] = {
      {"notes.txt", -1, "Error reading file"},
      {"second.xml.bak", -1, "Error reading file"},
      {"nothere.xml", -1, "Error reading file"},
      {"folder.xml", -1, "Error reading file"},
      {"pipe.xml", -1, "Error reading file"},
      {"truncated.xml", 1, "Error reading file: line 3: no element found"},
      {"junk.xml", 1, "Error reading file: line 4: not well-formed (invalid token)"},
      {"second.xml", 0, nullptr},
  };
  for (const Case& c : cases) {
    window->scale.set(3, 3, 3);
    window->rotation.set(1, 2, 3);
    // The root pointer is kept so a failed open can be shown to leave the same reader tree in
    // place.
    CXMLWorld* before = window->board->Reader->Root;
    EXPECT_EQ(openBoardFile(viewer_test::scratchFile(c.name).c_str()), c.result) << c.name;
    Window* message = findWindow("Message");
    if (c.message) {
      ASSERT_NE(message, nullptr) << c.name;
      EXPECT_EQ(viewer_test::firstLabelText(message), c.message);
    } else {
      EXPECT_EQ(message, nullptr) << c.name;
    }
    if (c.result < 0) {
      EXPECT_EQ(window->board->Reader->Root, before) << "a failed open keeps the board";
    }
    if (c.result > 0) {
      // What was read before the reader stopped is the board now.
      const CXMLBoard* board = window->board->Reader->Root->Board;
      ASSERT_NE(board, nullptr) << c.name;
      ASSERT_EQ(board->Wires.count(), 1u) << c.name;
      EXPECT_EQ(board->Wires.get(0)->X1, 7) << c.name;
    }
    viewer_test::closeWindows("Message");
    // Every case, failed ones included, resets the camera from scale 3 and rotation 1, 2, 3 to the
    // front view at scale 1.
    EXPECT_EQ(window->scale.x, 1);
    EXPECT_EQ(window->rotation.y, 360);
    // A jump: one 20 ms step, not a glide.
    for (int i = 0; i < 50 && window->animator->remainingSteps() > 0; ++i) SLEEP_MS(5);
    EXPECT_EQ(window->animator->currentScale().x, 1) << c.name;
    EXPECT_EQ(window->animator->currentRotation().y, 360) << c.name;
  }
  rmdir(folder.c_str());
  std::remove(fifo.c_str());
}

TEST_F(CommandsTest, OpenCommandRunsThroughTheFileBrowser) {
  OpenAction().run(nullptr);
  auto* browser = dynamic_cast<FileBrowser*>(findWindow("Open file"));
  ASSERT_NE(browser, nullptr);
  ASSERT_NE(browser->selectAction, nullptr);
  // Open and Export both reuse a browser captioned "Open file"; only the select action differs.
  // Here it is run by hand as if a file had been picked.
  EXPECT_TRUE(actionIs<FileAction>(browser->selectAction));
  browser->filenameBox->setText("notes.txt");
  browser->selectAction->run(browser);
  EXPECT_EQ(viewer_test::firstLabelText(findWindow("Message")), "Error reading file");
  viewer_test::closeWindows("Message");
  browser->filenameBox->setText("second.xml");
  browser->selectAction->run(browser);
  EXPECT_EQ(findWindow("Message"), nullptr);

  ExportAction().run(nullptr);
  auto* exporter = dynamic_cast<FileBrowser*>(findWindow("Open file"));
  ASSERT_NE(exporter, nullptr);
  EXPECT_TRUE(actionIs<ExportPngAction>(exporter->selectAction));
}

bool exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

TEST_F(CommandsTest, ExportWritesTheViewWithoutOverlayTheRightWayUp) {
  ASSERT_EQ(window->loadBoard(viewer_test::scratchFile("second.xml").c_str()), 0);
  // A duration of 0 sets the camera for the export at scale 0.4 without a glide.
  window->setTargets(Vector3(0, 0, 0), Vector3(360, 360, 360), Vector3(0.4, 0.4, 0.4), 0);
  AboutAction().run(nullptr);  // a dialog over the board that must not appear in the image
  std::string path = viewer_test::scratchDir() + "/view.png";
  ASSERT_TRUE(exportView(path.c_str()).ok());
  // The export turns the overlay off for its capture and must turn it back on.
  EXPECT_TRUE(window->renderOverlay);
  EXPECT_EQ(findWindow("Message"), nullptr);

  testing_support::RgbImage image;
  RawPngInfo info;
  ASSERT_TRUE(readRawPng(path, image, info));
  ASSERT_EQ(image.width, 600);
  ASSERT_EQ(image.height, 600);
  EXPECT_EQ(info.srgbIntent, PNG_sRGB_INTENT_PERCEPTUAL);
  EXPECT_TRUE(info.hasGamma);
  EXPECT_NEAR(info.gamma, 0.45455, 1e-9);
  EXPECT_EQ(info.interlace, 0);
  // Where the FPS and Pick windows sit, the background shows.
  for (auto [x, y] : {std::pair<int, int>{40, 30}, {150, 30}}) {
    const uint8_t* p = image.at(x, y);
    EXPECT_EQ(p[0], 204) << x << "," << y;
    EXPECT_EQ(p[1], 204) << x << "," << y;
    EXPECT_EQ(p[2], 204) << x << "," << y;
  }
  // The image is the scene alone: equal to a frame drawn without the
  // overlay (rows flipped), and unlike the frame with the About dialog.
  std::vector<unsigned char> bare(600 * 600 * 3), shown(600 * 600 * 3);
  window->renderOverlay = false;
  window->captureTarget = bare.data();
  window->captureWidth = window->captureHeight = 600;
  window->display();
  window->renderOverlay = true;
  window->captureTarget = shown.data();
  window->captureWidth = window->captureHeight = 600;
  window->display();
  int differentFromBare = 0, differentFromShown = 0;
  for (int y = 0; y < 600; ++y) {
    // Captured rows run bottom-up while the PNG runs top-down, so PNG row y is compared with
    // captured row 599 - y.
    const unsigned char* row = &bare[static_cast<size_t>(599 - y) * 600 * 3];
    const unsigned char* rowShown = &shown[static_cast<size_t>(599 - y) * 600 * 3];
    differentFromBare += std::memcmp(row, image.at(0, y), 600 * 3) != 0;
    differentFromShown += std::memcmp(rowShown, image.at(0, y), 600 * 3) != 0;
  }
  EXPECT_EQ(differentFromBare, 0);
  // The About dialog changes many rows of the overlay frame, so more than 100 differing rows show
  // the export really left the overlay out.
  EXPECT_GT(differentFromShown, 100);

  // The red copper wire lies in the lower part of the board: right way up.
  long rows = 0, count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.at(x, y);
      if (p[0] > 100 && p[1] < 60 && p[2] < 60) {
        rows += y;
        ++count;
      }
    }
  }
  ASSERT_GT(count, 100);
  // PNG rows grow downwards, so a mean red row above 330 of 600 puts the wire below the middle,
  // which is only true when the image is not upside down.
  EXPECT_GT(rows / count, 330);
}

TEST_F(CommandsTest, FailedExportShowsWhyAndLeavesNoFile) {
  std::string path = viewer_test::scratchDir() + "/no-such-folder/view.png";
  const Status written = exportView(path.c_str());
  EXPECT_FALSE(written.ok());
  // The reason is the system error text, and the message window shows it after "Error: ".
  EXPECT_EQ(written.message(), "No such file or directory");
  EXPECT_FALSE(exists(path));
  EXPECT_EQ(viewer_test::firstLabelText(findWindow("Message")), "Error: No such file or directory");
  EXPECT_TRUE(window->renderOverlay);
}

TEST_F(CommandsTest, QuitEndsTheProcessWithStatusZero) {
  // The threadsafe style re-runs the test binary for the death test, so the child makes its own
  // viewer window before quitting.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        viewer();
        QuitAction().run(nullptr);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
