#pragma once
// An X session of its own for end-to-end tests: a private Xvfb server, one
// program launched into it, input through xdotool and screenshots of the root
// window. Everything is torn down by the destructor.

#include <string>
#include <sys/types.h>
#include <vector>

#include "testing/Image.h"
#include "testing/ScratchDirectory.h"

namespace testing_support {

class XSession {
 public:
  XSession(int width = 1024, int height = 768);
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool ok() const { return display_ >= 0; }
  std::string display() const { return ":" + std::to_string(display_); }

  // Starts argv[0] (a path) with its arguments in directory dir on this display.
  bool launch(const std::vector<std::string>& argv, const std::string& dir);
  bool running();
  // Waits for the launched program to end; returns its exit status, 128 + the
  // signal number when a signal ended it, or -1 on time-out.
  int waitExit(int timeoutMs);
  void terminate();  // SIGTERM, then SIGKILL; safe to call when nothing runs

  // Runs `xdotool ARGS` against this display; true when it succeeded.
  bool xdotool(const std::string& args);
  // Waits until a window whose name matches title is mapped.
  bool waitForWindow(const std::string& title, int timeoutMs);

  // Root-window screenshot, cropped to the rectangle (x, y) .. (x+w-1, y+h-1).
  RgbImage screenshot(int x, int y, int width, int height);
  RgbImage screenshot() { return screenshot(0, 0, width_, height_); }

  static void sleepMs(int ms);

 private:
  int run(const std::string& commandLine);  // shell command with DISPLAY set

  int width_;
  int height_;
  int display_ = -1;
  pid_t server_ = -1;
  pid_t program_ = -1;
  int programStatus_ = -1;
  ScratchDirectory scratch_{"xsession"};  // screenshots pass through here
};

}  // namespace testing_support
