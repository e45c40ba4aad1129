#include "ViewerFixture.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include <gtest/gtest.h>

#include "app/CameraAnimator.h"
#include "app/TarvikWindow.h"
#include "platform/GlutApplication.h"
#include "testing/Image.h"
#include "testing/ScratchDirectory.h"
#include "zintulib.h"

namespace viewer_test {

namespace {

std::string scratch;

bool copyFile(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary);
  out << in.rdbuf();
  return in.good() && out.good();
}

TarvikWindow* fixtureMissing(const std::string& file) {
  ADD_FAILURE() << "cannot copy the test data file " << file;
  return nullptr;
}

}  // namespace

TarvikWindow* viewer() {
  if (viewerWindow) {
    currentAnimator = viewerWindow->animator;  // other tests install their own
    return viewerWindow;
  }
  if (!std::getenv("DISPLAY")) return nullptr;
  // Removed when the test process ends, after the window's last use.
  static testing_support::ScratchDirectory directory("viewer-app");
  if (!directory.ok()) return nullptr;
  scratch = directory.path();
  // Every test of the process relies on these copies: without them there is no viewer.
  const std::string data = testing_support::sourcePath("viewer/tests/data/app/");
  for (const char* name : {"second.xml", "FIXTURE-BOX.xgl", "notes.txt"})
    if (!copyFile(data + name, scratch + "/" + name)) return fixtureMissing(data + name);
  if (!copyFile(data + "second.xml", scratch + "/intro.xml")) return fixtureMissing(data + "second.xml");

  static GlutApplication application;
  viewerWindow = new TarvikWindow(application, 600, 600, 200, 200, "3d Tarvik", scratchFile("intro.xml").c_str());
  viewerWindow->browseFolder = scratch;
  viewerWindow->reshape(600, 600);
  return viewerWindow;
}

const std::string& scratchDir() { return scratch; }

std::string scratchFile(const char* name) { return scratch + "/" + name; }

void frontView() {
  TarvikWindow* w = viewer();
  w->setTargets(Vector3(0, 0, 0), Vector3(360, 360, 360), Vector3(1, 1, 1), 0);
  w->display();
}

Window* findWindow(const char* caption) {
  Window* found = nullptr;
  if (!screen) return nullptr;
  for (Control* c = screen->firstChild; c; c = c->nextSibling) {
    Window* w = dynamic_cast<Window*>(c);
    if (w && w->caption && std::strcmp(w->caption, caption) == 0) found = w;
  }
  return found;
}

std::string firstLabelText(Window* window) {
  if (!window) return "";
  for (Control* c = window->firstChild; c; c = c->nextSibling) {
    if (Label* label = dynamic_cast<Label*>(c)) return label->text ? label->text : "";
  }
  return "";
}

void closeWindows(const char* caption) {
  while (Window* w = findWindow(caption)) delete w;
}

}  // namespace viewer_test
