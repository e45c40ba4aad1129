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
  if (ToggleBehaviour<Checkbox>::assign(*this, newState) && changeAction) changeAction->run(this);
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

void Checkbox::onMouseEnter() { ToggleBehaviour<Checkbox>::enter(*this); }

void Checkbox::onMouseExit() { ToggleBehaviour<Checkbox>::exit(*this); }

void Checkbox::onMouseDown(int, int, int button) { ToggleBehaviour<Checkbox>::press(*this, button); }

void Checkbox::onMouseUp(int, int, int button) {
  if (!ToggleBehaviour<Checkbox>::release(*this, button)) return;
  state.set(!state.get());
  if (changeAction) changeAction->run(this);
}
