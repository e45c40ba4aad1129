#include "app/OverlayRouter.h"

namespace {
bool validButton(int b) { return b >= 0 && b < OverlayRouter::kButtons; }
}  // namespace

void OverlayRouter::button(int glutButton, int x, int y) {
  if (!validButton(glutButton)) {
    overlayConsumed = false;
    return;
  }
  if (!buttonDown[glutButton]) {
    overlayButton = glutButton + 1;
    overlayConsumed = handler_ ? handler_(0, glutButton + 1, x, y) : false;
  } else {
    overlayConsumed = handler_ ? handler_(2, overlayButton, x, y) : false;
    overlayButton = 0;
  }
}

void OverlayRouter::finishButton(int glutButton) {
  if (validButton(glutButton)) buttonDown[glutButton] = !buttonDown[glutButton];
}

void OverlayRouter::move(int x, int y) {
  if (handler_) handler_(1, overlayButton, x, y);
}
