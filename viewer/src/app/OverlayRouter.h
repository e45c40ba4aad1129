#pragma once
// Routes pointer button and move events to the toolkit overlay. The toolkit
// sees presses and releases in strict alternation per button, decided by a
// per-button toggle rather than by the event's state argument; each release goes
// out with the button of its own press, whatever was pressed in between. The
// router remembers in overlayConsumed whether the toolkit took the last event
// (the camera then leaves the drag alone).

#include "platform/PointerButtons.h"

class OverlayRouter {
 public:
  // type 0 press, 1 move, 2 release; toolkit button numbers.
  using Handler = bool (*)(int type, int button, int x, int y);
  static constexpr int kButtons = pointer::kButtons;

  explicit OverlayRouter(Handler handler) : handler_(handler) {}

  // Offers a button event (a pointer button 0..7) to the overlay. Buttons
  // outside 0..7 are not routed and leave overlayConsumed false.
  void button(int pointerButton, int x, int y);
  // Flips the button's toggle once the camera has had its turn.
  void finishButton(int pointerButton);
  // Offers a pointer move with the held button that was pressed last.
  void move(int x, int y);

  bool buttonDown[kButtons] = {};
  // Toolkit number of the held button that was pressed last, 0 when none is.
  int overlayButton = 0;
  bool overlayConsumed = false;

 private:
  Handler handler_;
  // When each held button was pressed (a running count), 0 for released ones.
  unsigned pressedAt_[kButtons] = {};
  unsigned presses_ = 0;
};
