// Radiobutton and RadioControl: one-of-several choice; a button without a
// group behaves as a Checkbox.

#include "zintulib.h"
#include "core/DeletionWatch.h"
#include "widgets/ToggleParts.h"
#include "widgets/WidgetText.h"

#include <cstdlib>

using namespace zintu_widgets;

Radiobutton::Radiobutton(Control* parentControl, int x1, int y1, int x2, int y2, const char* text)
    : Control(parentControl), group(nullptr), caption(nullptr), mouseOver(false), pressed(false) {
  place(x1, y1, x2, y2);
  caption = copyText(text);
  state.setControl(this);
  state.set(false);
}

Radiobutton::~Radiobutton() {
  std::free(caption);
  caption = nullptr;
}

void Radiobutton::setCaption(const char* text) { caption = replaceText(caption, text); }

void Radiobutton::setState(bool newState) {
  if (!ToggleBehaviour<Radiobutton>::assign(*this, newState)) return;
  // The button's action may delete the button and its group.
  RadioControl* owner = group;
  zintu_core::DeletionWatch ownerWatch(owner);
  if (changeAction) changeAction->run(this);
  if (owner && !ownerWatch.gone() && owner->changeAction) owner->changeAction->run(owner);
}

void Radiobutton::render() {
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  const int style = toggleFrameStyle(mouseOver, pressed);
  if (group) {
    drawCircleFrame(x1 + 8, y1 + 13, 12, 255, style);
    if (group->selected == this) fillCircle(x1 + 8, y1 + 13, 6);
  } else {
    drawToggleBox(x1, y1, y2, style, state.get());
  }
  if (focused()) {
    setColor(50, 64, 65, 255);
    drawRect(x1 + 16, y1 + 4, x2, y2 - 4);
    setColor(200, 214, 215, 255);
  } else {
    setToggleTextColor(mouseOver);
  }
  drawText(group ? x1 + 18 : x1 + 16, y1 + (y2 - y1 + 1) / 2 - fontHeight() / 2, caption, -1);
}

void Radiobutton::onMouseEnter() { ToggleBehaviour<Radiobutton>::enter(*this); }

void Radiobutton::onMouseExit() { ToggleBehaviour<Radiobutton>::exit(*this); }

void Radiobutton::onMouseDown(int, int, int button) { ToggleBehaviour<Radiobutton>::press(*this, button); }

void Radiobutton::onMouseUp(int, int, int button) {
  if (!ToggleBehaviour<Radiobutton>::release(*this, button)) return;
  if (group) {
    // The button's action may delete the button and its group.
    RadioControl* owner = group;
    zintu_core::DeletionWatch ownerWatch(owner);
    owner->selected = this;
    if (changeAction) changeAction->run(this);
    if (!ownerWatch.gone() && owner->changeAction) owner->changeAction->run(owner);
  } else {
    state.set(!state.get());
    if (changeAction) changeAction->run(this);
  }
}

RadioControl::RadioControl(Control* parentControl) : Control(parentControl), selected(nullptr) {}

void RadioControl::addItem(Radiobutton* button) {
  if (button) button->group = this;
}
