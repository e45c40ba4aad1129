/*
 * Runs one viewer under a private X session and measures what its window shows. The constructor
 * fills a scratch directory with the assets and fixtures, and start launches the program there
 * only if that copy worked and the X session is up. Input helpers add kWindowX and kWindowY to
 * window coordinates and send xdotool commands with short pauses, while shot, settled and changed
 * poll screenshots until the picture rests or changes. The free functions reduce pictures to
 * numbers: green pixels for the board, and fractions of a rectangle that differ or show the
 * background grey.
 */
#include "ViewerSession.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace e2e {

namespace {

std::string sourceDir() {
  const char* source = std::getenv("TARVIK_SOURCE_DIR");
  // TARVIK_SOURCE_DIR when set, otherwise the parent of the working directory.
  return source ? source : "..";
}

}  // namespace

ViewerSession::ViewerSession() : session_(1024, 900) {
  // Without a scratch directory nothing is copied and prepared_ stays false, so start refuses to
  // launch.
  if (!scratch_.ok()) return;
  namespace fs = std::filesystem;
  const fs::path dir = scratch_.path();
  const fs::path data = sourceDir() + "/viewer/tests/data/app";
  std::error_code error;
  // Each later step runs only while error is still clear, so the first failure stops the chain and
  // leaves prepared_ false.
  fs::copy(sourceDir() + "/assets", dir, fs::copy_options::recursive, error);
  if (!error) fs::copy(data / "FIXTURE-BOX.xgl", dir, error);
  // A folder whose listing does not depend on the file system's order: one
  // subfolder and one board, and in the subfolder one file that is no board.
  if (!error) fs::create_directories(dir / "boards" / "misc", error);
  if (!error) fs::copy(data / "second.xml", dir / "boards", error);
  if (!error) fs::copy(data / "notes.txt", dir / "boards" / "misc", error);
  prepared_ = !error;
}

ViewerSession::~ViewerSession() { session_.terminate(); }

bool ViewerSession::start(const std::vector<std::string>& arguments) {
  if (!session_.ok() || !prepared_) return false;
  // The program path comes first as argv[0], followed by the caller's arguments; the scratch
  // directory becomes its working directory.
  std::vector<std::string> argv = {TARVIK3D_PATH};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  if (!session_.launch(argv, scratch_.path())) return false;
  return session_.waitForWindow("3d Tarvik", 20000);
}

testing_support::RgbImage ViewerSession::shot(int x, int y, int width, int height) {
  return session_.screenshot(kWindowX + x, kWindowY + y, width, height);
}

testing_support::RgbImage ViewerSession::shot() {
  testing_support::RgbImage image = shot(0, 0, kSize, kSize);
  // A capture of the wrong size is returned unmasked, because the indexing below assumes a full
  // 600-pixel-wide picture.
  if (image.width != kSize) return image;
  // The FPS window's client area, below its title bar.
  for (int y = 33; y <= 50; ++y) {
    for (int x = 11; x <= 69; ++x) {
      // Rows 33 to 50 and columns 11 to 69 (18 by 59 pixels) become magenta; its green channel is
      // 0, so boardExtent never counts it as board.
      uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 3];
      p[0] = 255;
      p[1] = 0;
      p[2] = 255;
    }
  }
  return image;
}

testing_support::RgbImage ViewerSession::settled(int timeoutMs) {
  // Three equal pictures in a row, so that a slow frame is not mistaken for rest.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  testing_support::RgbImage last = shot();
  int equal = 0;
  // equal counts consecutive matching pairs, so stopping at 2 means three equal pictures, at least
  // 300 ms apart overall. On timeout the last picture is returned anyway.
  while (std::chrono::steady_clock::now() < end && equal < 2) {
    waitMs(150);
    testing_support::RgbImage next = shot();
    // A tolerance of 2 lets tiny rounding noise still count as equal.
    equal = differingFraction(last, next, 0, 0, kSize, kSize, 2) == 0.0 ? equal + 1 : 0;
    last = next;
  }
  return last;
}

bool ViewerSession::waitForOpeningView(int timeoutMs) {
  testing_support::RgbImage reference;
  if (!testing_support::readPng(testing_support::sourcePath("viewer/tests/e2e/references/opening.png"), reference)) {
    return false;
  }
  Extent target = boardExtent(reference);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    Extent now = boardExtent(shot());
    // Every edge must lie within one pixel of the reference's edge.
    if (std::abs(now.left - target.left) <= 1 && std::abs(now.right - target.right) <= 1 &&
        std::abs(now.top - target.top) <= 1 && std::abs(now.bottom - target.bottom) <= 1) {
      // Its picture is discarded; the call only delays the return until the view has stopped
      // changing.
      settled();
      return true;
    }
    waitMs(100);
  }
  return false;
}

testing_support::RgbImage ViewerSession::changed(const testing_support::RgbImage& before, int x, int y, int width,
                                                 int height, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    testing_support::RgbImage now = shot();
    // A few dozen pixels are enough: a label's new text is a small change.
    double pixels = differingFraction(before, now, x, y, width, height) * width * height;
    if (pixels >= 30) return settled();
    waitMs(100);
  }
  return testing_support::RgbImage();
}

void ViewerSession::moveTo(int x, int y) {
  session_.xdotool("mousemove " + std::to_string(kWindowX + x) + " " + std::to_string(kWindowY + y));
}

void ViewerSession::click(int x, int y, int button) {
  moveTo(x, y);
  waitMs(60);
  session_.xdotool("click " + std::to_string(button));
  waitMs(120);
}

void ViewerSession::drag(int x1, int y1, int x2, int y2, int button) {
  moveTo(x1, y1);
  waitMs(60);
  session_.xdotool("mousedown " + std::to_string(button));
  waitMs(60);
  const int steps = 8;
  for (int i = 1; i <= steps; ++i) {
    // Integer division gives the intermediate points: from 480 to 580, step 3 lands at 480 + 300 /
    // 8 = 517, and step 8 lands exactly on x2.
    moveTo(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
    waitMs(30);
  }
  session_.xdotool("mouseup " + std::to_string(button));
  waitMs(150);
}

void ViewerSession::wheel(int x, int y, bool down) {
  moveTo(x, y);
  waitMs(60);
  // X numbers the wheel 4 (up, away from the user) and 5 (down).
  session_.xdotool(std::string("click ") + (down ? "5" : "4"));
  waitMs(60);
}

void ViewerSession::finishOpening() {
  // First the program must be drawing the board at all.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < end && boardExtent(shot()).count < 50) waitMs(100);
  wheel(300, 560, true);
  wheel(300, 560, false);
  // The result is not checked; callers judge the view themselves.
  waitForOpeningView(60000);
}

Extent boardExtent(const testing_support::RgbImage& image) {
  Extent e;
  // Starting left and top at the image size and right and bottom at -1 lets the first green pixel
  // set all four edges; with none, count stays 0 and left lies beyond right.
  e.left = image.width;
  e.top = image.height;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.at(x, y);
      // Green must exceed both red and blue by more than 60: (40, 160, 40) counts, but (100, 150,
      // 100) does not.
      if (p[1] > p[0] + 60 && p[1] > p[2] + 60) {
        ++e.count;
        if (x < e.left) e.left = x;
        if (x > e.right) e.right = x;
        if (y < e.top) e.top = y;
        if (y > e.bottom) e.bottom = y;
      }
    }
  }
  return e;
}

double differingFraction(const testing_support::RgbImage& a, const testing_support::RgbImage& b, int x, int y,
                         int width, int height, int tolerance) {
  return regionDifference(a, x, y, b, x, y, width, height, tolerance);
}

namespace {
bool inside(const testing_support::RgbImage& image, int x, int y, int width, int height) {
  // The rectangle must have a positive size and lie wholly inside the image.
  return x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= image.width && y + height <= image.height;
}
}  // namespace

double backgroundFraction(const testing_support::RgbImage& image, int x, int y, int width, int height) {
  if (!inside(image, x, y, width, height)) return 0.0;
  int grey = 0;
  for (int row = y; row < y + height; ++row) {
    for (int col = x; col < x + width; ++col) {
      const uint8_t* p = image.at(col, row);
      // Only channels within 3 of 204 count as the background grey.
      grey += std::abs(p[0] - 204) <= 3 && std::abs(p[1] - 204) <= 3 && std::abs(p[2] - 204) <= 3;
    }
  }
  return static_cast<double>(grey) / (static_cast<double>(width) * height);
}

double regionDifference(const testing_support::RgbImage& a, int ax, int ay, const testing_support::RgbImage& b, int bx,
                        int by, int width, int height, int tolerance) {
  // A rectangle that does not fit either image reports a full difference.
  if (!inside(a, ax, ay, width, height) || !inside(b, bx, by, width, height)) return 1.0;
  int differing = 0;
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      const uint8_t* p = a.at(ax + col, ay + row);
      const uint8_t* q = b.at(bx + col, by + row);
      for (int c = 0; c < 3; ++c) {
        if (std::abs(p[c] - q[c]) > tolerance) {
          ++differing;
          // A pixel is counted once, however many of its channels differ.
          break;
        }
      }
    }
  }
  return static_cast<double>(differing) / (static_cast<double>(width) * height);
}

void keep(const testing_support::RgbImage& image, const std::string& name) {
  const char* binary = std::getenv("TARVIK_BINARY_DIR");
  // Written into TARVIK_BINARY_DIR when set, otherwise into /tmp.
  testing_support::writePngFile(std::string(binary ? binary : "/tmp") + "/" + name + ".png", image);
}

}  // namespace e2e
