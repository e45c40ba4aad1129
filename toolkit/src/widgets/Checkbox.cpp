// Checkbox: a box with a caption that toggles a boolean on each click.

#include "zintulib.h"
#include "widgets/ToggleParts.h"
#include "widgets/WidgetText.h"

#include <cstdlib>

using namespace zintu_widgets;

Checkbox::Checkbox(Control* parentControl, int x1, int y1, int x2, int y2, const char* text)
    : Control(parentControl), caption(nullptr), mouseOver(false), pressed(false) {
  place(x1, y1, x2, y2);
  caption = copyText(text);
  state.setControl(this);
  state.set(false);
}

Checkbox::~Checkbox() {
  std::free(caption);
  caption = nullptr;
}

void Checkbox::setCaption(const char* text) { caption = replaceText(caption, text); }

void Checkbox::setState(bool newState) {
  if (state.getAction) state.getAction->run(state.control);
  if (*state.target == newState) return;
  *state.target = newState;
  if (state.setAction) state.setAction->run(state.control);
  if (changeAction) changeAction->run(this);
}

void Checkbox::render() {
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  drawToggleBox(x1, y1, y2, toggleFrameStyle(mouseOver, pressed), state.get());
  if (focused()) {
    setColor(50, 64, 65, 255);
    drawRect(x1 + 14, y1 + 4, x2, y2 - 4);
    setColor(200, 214, 215, 255);
  } else {
    setToggleTextColor(mouseOver);
  }
  drawText(x1 + 16, y1 + (y2 - y1 + 1) / 2 - fontHeight() / 2, caption, -1);
}

void Checkbox::onMouseEnter() {
  Control::onMouseEnter();
  mouseOver = true;
}

void Checkbox::onMouseExit() {
  Control::onMouseExit();
  mouseOver = false;
}

void Checkbox::onMouseDown(int, int, int button) {
  focus();
  if (button == 1) {
    setCapture(this);
    pressed = true;
  }
}

void Checkbox::onMouseUp(int, int, int button) {
  if (!focused()) return;
  if (button != 1 || !pressed) return;  // other buttons leave a held press armed
  setCapture(nullptr);
  pressed = false;
  if (!mouseOver) return;
  state.set(!state.get());
  if (changeAction) changeAction->run(this);
}
