// ProgressBar: a track like the slider's, filled to the part done, with a
// caption centred over it.

#include "zintulib.h"
#include "widgets/WidgetText.h"

#include <cstdlib>

ProgressBar::ProgressBar(Control* parentControl, int x1, int y1, int x2, int y2)
    : Control(parentControl), caption(zintu_widgets::copyText("")), fraction(0.0f) {
  place(x1, y1, x2, y2);
}

ProgressBar::~ProgressBar() {
  std::free(caption);
  caption = nullptr;
}

void ProgressBar::setProgress(long done, long total) {
  if (total <= 0 || done <= 0)
    fraction = 0.0f;
  else if (done >= total)
    fraction = 1.0f;
  else
    fraction = static_cast<float>(static_cast<double>(done) / static_cast<double>(total));
}

void ProgressBar::setCaption(const char* text) { caption = zintu_widgets::replaceText(caption, text); }

int ProgressBar::filledRight() {
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  const int inner = x2 - x1 - 3;  // from x1 + 2 to x2 - 2
  if (inner <= 0) return x1 + 1;
  return x1 + 1 + static_cast<int>(fraction * inner + 0.5f);
}

void ProgressBar::render() {
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  drawBoxFrame(x1, y1, x2, y2, 220, FrameNormal);
  const int right = filledRight();
  if (right >= x1 + 2 && y2 - y1 >= 4) {
    setColor(40, 54, 55, 255);
    fillRect(x1 + 2, y1 + 2, right, y2 - 2);
  }
  if (caption && *caption) {
    setColor(220, 234, 235, 255);
    const int width = textWidth(caption, -1);
    drawText(x1 + (x2 - x1 + 1 - width) / 2, y1 + (y2 - y1 + 1 - fontHeight()) / 2, caption, -1);
  }
}

Control* ProgressBar::childAt(int, int) { return parent ? parent : this; }
