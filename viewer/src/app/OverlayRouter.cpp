#include "app/OverlayRouter.h"

namespace {
bool validButton(int b) { return b >= 0 && b < OverlayRouter::kButtons; }
}  // namespace

void OverlayRouter::button(int glutButton, int x, int y) {
  if (!validButton(glutButton)) {
    overlayConsumed = false;
    return;
  }
  const bool press = !buttonDown[glutButton];
  if (press) {
    pressedAt_[glutButton] = ++presses_;
  } else {
    pressedAt_[glutButton] = 0;
  }
  // Moves carry the held button pressed last.
  overlayButton = 0;
  unsigned latest = 0;
  for (int b = 0; b < kButtons; ++b)
    if (pressedAt_[b] > latest) {
      latest = pressedAt_[b];
      overlayButton = b + 1;
    }
  overlayConsumed = handler_ ? handler_(press ? 0 : 2, glutButton + 1, x, y) : false;
}

void OverlayRouter::finishButton(int glutButton) {
  if (validButton(glutButton)) buttonDown[glutButton] = !buttonDown[glutButton];
}

void OverlayRouter::move(int x, int y) {
  if (handler_) handler_(1, overlayButton, x, y);
}
