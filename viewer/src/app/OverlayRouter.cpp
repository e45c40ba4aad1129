#include "app/OverlayRouter.h"

namespace {
bool validButton(int b) { return b >= 0 && b < OverlayRouter::kButtons; }
}  // namespace

void OverlayRouter::button(int pointerButton, int x, int y) {
  if (!validButton(pointerButton)) {
    overlayConsumed = false;
    return;
  }
  const bool press = !buttonDown[pointerButton];
  if (press) {
    pressedAt_[pointerButton] = ++presses_;
  } else {
    pressedAt_[pointerButton] = 0;
  }
  // Moves carry the held button pressed last.
  overlayButton = 0;
  unsigned latest = 0;
  for (int b = 0; b < kButtons; ++b)
    if (pressedAt_[b] > latest) {
      latest = pressedAt_[b];
      overlayButton = pointer::toolkitButton(b);
    }
  overlayConsumed = handler_ ? handler_(press ? 0 : 2, pointer::toolkitButton(pointerButton), x, y) : false;
}

void OverlayRouter::finishButton(int pointerButton) {
  if (validButton(pointerButton)) buttonDown[pointerButton] = !buttonDown[pointerButton];
}

void OverlayRouter::move(int x, int y) {
  if (handler_) handler_(1, overlayButton, x, y);
}
