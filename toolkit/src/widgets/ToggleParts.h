#pragma once
// Drawing and state steps shared by Checkbox and Radiobutton.

#include "zintulib.h"

namespace zintu_widgets {

// The toggle behaviour of Checkbox and Radiobutton, which keep the same fields
// (mouseOver, pressed, state) under their own public declarations: hover
// tracking, a left press that holds the mouse, and a release over the widget
// that completes a click.
template <typename Toggle>
struct ToggleBehaviour {
  static void enter(Toggle& t) {
    t.Control::onMouseEnter();
    t.mouseOver = true;
  }
  static void exit(Toggle& t) {
    t.Control::onMouseExit();
    t.mouseOver = false;
  }
  static void press(Toggle& t, int button) {
    t.focus();
    if (button == 1) {
      setCapture(&t);
      t.pressed = true;
    }
  }
  // Ends a held left press; true when it completes a click over the widget.
  // Releases of the other buttons leave a held press armed.
  static bool release(Toggle& t, int button) {
    if (!t.focused() || button != 1 || !t.pressed) return false;
    setCapture(nullptr);
    t.pressed = false;
    return t.mouseOver;
  }
  // Writes the state through its hooks; true when it changed.
  static bool assign(Toggle& t, bool newState) {
    if (t.state.getAction) t.state.getAction->run(t.state.control);
    if (*t.state.target == newState) return false;
    *t.state.target = newState;
    if (t.state.setAction) t.state.setAction->run(t.state.control);
    return true;
  }
};

// Frame style of a toggle: Pressed while held over it, Hover when the pointer
// is over it, else Normal.
inline int toggleFrameStyle(bool mouseOver, bool pressed) { return mouseOver ? (pressed ? 3 : 2) : 1; }

// The square box at the left end of a toggle widget and, when checked, its X
// mark in the outline colour the box left current.
void drawToggleBox(int x1, int y1, int y2, int style, bool checked);

// Caption colour of a toggle that is not focused.
void setToggleTextColor(bool mouseOver);

}  // namespace zintu_widgets
