// Drawing steps shared by Checkbox and Radiobutton.

#include "zintulib.h"
#include "widgets/ToggleParts.h"

namespace zintu_widgets {

void drawToggleBox(int x1, int y1, int y2, int style, bool checked) {
  drawBoxFrame(x1, y1 + 6, x1 + (y2 - y1) - 12, y2 - 6, 255, style);
  if (!checked) return;
  fillQuad(x1 + 3, y1 + 10, x1 + 9, y2 - 7, x1 + 11, y2 - 9, x1 + 5, y1 + 8);
  fillQuad(x1 + 3, y2 - 9, x1 + 9, y1 + 8, x1 + 11, y1 + 10, x1 + 5, y2 - 7);
}

void setToggleTextColor(bool mouseOver) {
  if (mouseOver)
    setColor(200, 214, 215, 255);
  else
    setColor(180, 194, 195, 255);
}

}  // namespace zintu_widgets
