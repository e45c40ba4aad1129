#pragma once
// Drawing and state steps shared by Checkbox and Radiobutton.

namespace zintu_widgets {

// Frame style of a toggle: Pressed while held over it, Hover when the pointer
// is over it, else Normal.
inline int toggleFrameStyle(bool mouseOver, bool pressed) { return mouseOver ? (pressed ? 3 : 2) : 1; }

// The square box at the left end of a toggle widget and, when checked, its X
// mark in the outline colour the box left current.
void drawToggleBox(int x1, int y1, int y2, int style, bool checked);

// Caption colour of a toggle that is not focused.
void setToggleTextColor(bool mouseOver);

}  // namespace zintu_widgets
