// Button: a push button whose completed left click runs clickAction.

#include "zintulib.h"
#include "widgets/WidgetText.h"

#include <cstdlib>

Button::Button(Control* parentControl, int x1, int y1, int x2, int y2, const char* text, Bitmap* icon)
    : Control(parentControl), caption(nullptr), bitmap(icon), ownsBitmap(true), pressed(false) {
  place(x1, y1, x2, y2);
  caption = zintu_widgets::copyText(text);
}

Button::~Button() {
  if (ownsBitmap && bitmap) {
    delete bitmap;
  }
  bitmap = nullptr;
  std::free(caption);
  caption = nullptr;
}

void Button::setCaption(const char* text) { caption = zintu_widgets::replaceText(caption, text); }

void Button::setBitmap(Bitmap* icon, bool owns) {
  if (ownsBitmap && bitmap && bitmap != icon) {
    delete bitmap;
  }
  bitmap = icon;
  ownsBitmap = owns;
}

void Button::render() {
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  const int style = hovered ? (pressed ? 3 : 2) : 1;
  drawBoxFrame(x1, y1, x2, y2, 255, style);
  if (focused()) {
    drawOwnFocus();
    setColor(220, 234, 235, 255);
  } else {
    setColor(190, 204, 205, 255);
  }
  const int cx = x1 + (x2 - x1 + 1) / 2;
  const int w = textWidth(caption, -1);
  const int textY = y1 + (y2 - y1 + 1) / 2 - fontHeight() / 2;
  if (bitmap) {
    const int bw = static_cast<int>(bitmap->width);
    const int bh = static_cast<int>(bitmap->height);
    const int iconLeft = cx - (w + bw + 5) / 2;
    drawText(iconLeft + bw + 5, textY, caption, -1);
    bitmap->draw(iconLeft, y1 + (y2 - y1 + 1) / 2 - bh / 2);
  } else {
    drawText(cx - w / 2, textY, caption, -1);
  }
}

void Button::onMouseDown(int, int, int button) {
  focus();
  if (button == 1) {
    setCapture(this);
    pressed = true;
  }
}

void Button::onMouseUp(int, int, int button) {
  if (!focused()) return;
  if (button == 1 && pressed) {
    pressed = false;
    setCapture(nullptr);
    if (hovered && clickAction) {
      // The action may delete this button (an Ok button closing its window):
      // nothing of it is touched afterwards.
      clickAction->run(this);
    }
  }
  // Releases of the other buttons leave a held left press armed, so that the
  // capture and the pressed state end together.
}
