#pragma once
// Asks a top-level window to close the way a window manager's close button
// does: a WM_DELETE_WINDOW client message.

#include <string>

namespace e2e {

// display is an X display name such as ":5"; title the window's name.
bool requestWindowClose(const std::string& display, const std::string& title);

}  // namespace e2e
