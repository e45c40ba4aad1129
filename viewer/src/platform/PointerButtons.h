#pragma once
// Pointer buttons as the viewer numbers them, whatever the window system
// reports: the three buttons, then the wheel as two buttons whose presses
// are notches. The toolkit numbers the same buttons from 1.

namespace pointer {

constexpr int kLeft = 0;
constexpr int kMiddle = 1;
constexpr int kRight = 2;
constexpr int kWheelTowards = 5;  // a notch towards the user
constexpr int kWheelAway = 6;     // a notch away from the user
constexpr int kButtons = 8;       // numbers 0 .. kButtons - 1

// Button states as mouse events give them.
constexpr int kPressed = 0;
constexpr int kReleased = 1;

// The toolkit's number of a viewer button.
constexpr int toolkitButton(int button) { return button + 1; }

}  // namespace pointer
