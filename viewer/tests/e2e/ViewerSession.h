#pragma once
// One running tarvik3d for an end-to-end test: a private X server, a scratch
// copy of the bundled assets (plus the app fixtures) as the working
// directory, and helpers that act on the viewer window as a person would.
// Coordinates are window pixels (the window sits at 200, 200 of the screen).

#include <string>
#include <vector>

#include "testing/Image.h"
#include "testing/ScratchDirectory.h"
#include "testing/XSession.h"

namespace e2e {

class ViewerSession {
 public:
  static constexpr int kWindowX = 200, kWindowY = 200, kSize = 600;

  ViewerSession();
  ~ViewerSession();

  // Starts the viewer (with the given arguments) and waits for its window;
  // false on failure.
  bool start(const std::vector<std::string>& arguments = {});
  const std::string& dir() const { return scratch_.path(); }
  testing_support::XSession& x() { return session_; }

  // The window's picture, with the frame-rate figure (which differs from run
  // to run) painted over in a flat colour.
  testing_support::RgbImage shot();
  // The picture of a window rectangle, unmasked.
  testing_support::RgbImage shot(int x, int y, int width, int height);

  // The picture once the program has caught up with the input: two pictures
  // in a row agree (the frame-rate figure aside). Gives the last picture
  // when the time runs out.
  testing_support::RgbImage settled(int timeoutMs = 20000);
  // Waits until the rectangle differs from the one in before; the new
  // picture, or an empty image when the time runs out.
  testing_support::RgbImage changed(const testing_support::RgbImage& before, int x, int y, int width, int height,
                                    int timeoutMs = 20000);

  void moveTo(int x, int y);
  void click(int x, int y, int button = 1);
  // Presses button at (x1, y1), moves to (x2, y2) in steps and releases.
  void drag(int x1, int y1, int x2, int y2, int button);
  void wheel(int x, int y, bool down);
  // Waits until the board stands where the opening walk leaves it (as in the
  // stored reference picture of that view); false when the time runs out.
  bool waitForOpeningView(int timeoutMs);
  // Ends the opening animation early: a wheel notch down and one up start
  // two short walks to the opening view's own target.
  void finishOpening();
  void waitMs(int ms) { testing_support::XSession::sleepMs(ms); }

 private:
  testing_support::XSession session_;
  testing_support::ScratchDirectory scratch_{"tarvik-e2e"};
  bool prepared_ = false;  // the working directory holds its files
};

// Pixels of the board body (its green), counted and bounded.
struct Extent {
  int count = 0;
  int left = 0, top = 0, right = -1, bottom = -1;
  double centerX() const { return (left + right) / 2.0; }
  double centerY() const { return (top + bottom) / 2.0; }
  int width() const { return right - left + 1; }
};
Extent boardExtent(const testing_support::RgbImage& image);

// Fraction of pixels whose channels differ by more than tolerance within a
// rectangle of two images of equal size.
double differingFraction(const testing_support::RgbImage& a, const testing_support::RgbImage& b, int x, int y,
                         int width, int height, int tolerance = 24);

// The same for a rectangle of a at (ax, ay) against one of b at (bx, by).
double regionDifference(const testing_support::RgbImage& a, int ax, int ay, const testing_support::RgbImage& b, int bx,
                        int by, int width, int height, int tolerance = 24);

// Fraction of a rectangle showing the viewer's background grey.
double backgroundFraction(const testing_support::RgbImage& image, int x, int y, int width, int height);

// Writes an image for a person to look at when a check fails.
void keep(const testing_support::RgbImage& image, const std::string& name);

}  // namespace e2e
