// Inputbox: a one-line text field edited at its end.

#include "zintulib.h"
#include "widgets/WidgetText.h"

#include <cstdlib>
#include <cstring>

Inputbox::Inputbox(Control* parentControl, int x1, int y1, int x2, int y2)
    : Control(parentControl), scrollOffset(0), length(0), caretX(0) {
  text.setControl(this);
  text.set(zintu_widgets::copyText(""));
  place(x1, y1, x2, y2);
}

Inputbox::~Inputbox() {
  char* s = text.get();
  std::free(s);
  *text.target = nullptr;
}

char* Inputbox::getText() { return text.get(); }

void Inputbox::setText(const char* newText) {
  int cw, ch;
  getClientSize(cw, ch);
  char* old = text.get();
  char* copy = zintu_widgets::copyText(newText);  // copied first: newText may be the old string
  std::free(old);
  text.set(copy);
  length = static_cast<int>(std::strlen(copy));
  caretX = textWidth(copy, -1);
  scrollOffset = 0;
  if (caretX > cw - 10) scrollOffset = caretX + cw / 2 - cw;
}

void Inputbox::onKeyDown(int, unsigned char ascii) {
  char* s = text.get();
  int cw, ch;
  getClientSize(cw, ch);
  if (!s) s = zintu_widgets::copyText("");
  const int n = static_cast<int>(std::strlen(s));
  if (ascii == 8) {
    if (n > 0) {
      s[n - 1] = '\0';
      char* shrunk = static_cast<char*>(std::realloc(s, static_cast<size_t>(n)));
      if (shrunk) s = shrunk;
      length = n - 1;
      caretX = textWidth(s, length);
      if (caretX - scrollOffset < 0) {
        scrollOffset = caretX - cw / 2;
        if (scrollOffset < 0) scrollOffset = 0;
      }
    }
  } else if (ascii >= 32 && ascii <= 127) {
    char* grown = static_cast<char*>(std::realloc(s, static_cast<size_t>(n) + 2));
    if (grown) {
      s = grown;
      s[n] = static_cast<char>(ascii);
      s[n + 1] = '\0';
      length = n + 1;
      caretX = textWidth(s, length);
      if (caretX - scrollOffset > cw - 10) scrollOffset = caretX + cw / 2 - cw;
    }
  }
  text.set(s);
}

void Inputbox::render() {
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  setColor(120, 134, 135, 255);
  fillRect(x1, y1 + 1, x2 - 1, y2);
  setColor(20, 34, 35, 255);
  const char* s = text.get();
  if (s) drawText(x1 - scrollOffset + 5, y1 + (y2 - y1) / 2 - fontHeight() / 2, s, -1);
  if (hasKeyFocus(this)) {
    const int c = caretX - scrollOffset + x1 + 5;
    drawLine(c, y1 + 4, c, y2 - 4);
  }
  if (hovered)
    setColor(210, 224, 225, 255);
  else
    setColor(170, 184, 185, 255);
  drawRect(x1, y1, x2, y2);
}
