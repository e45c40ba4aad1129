// Label: one line of text sized to the text.

#include "zintulib.h"
#include "widgets/WidgetText.h"

#include <cstdlib>

Label::Label(Control* parentControl, int x, int y, const char* labelText) : Control(parentControl), text(nullptr) {
  move(x, y);
  resize(textWidth(labelText, -1), fontHeight());
  text = zintu_widgets::copyText(labelText);
}

Label::~Label() {
  std::free(text);
  text = nullptr;
}

void Label::setText(const char* labelText) {
  text = zintu_widgets::replaceText(text, labelText);
  resize(textWidth(text, -1), fontHeight());
}

void Label::render() {
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  setColor(180, 194, 195, 255);
  drawText(x1, y1, text, -1);
}
