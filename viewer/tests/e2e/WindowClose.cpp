/*
 * Finds a window by its exact name anywhere under an X display's root and sends it the
 * WM_PROTOCOLS client message carrying WM_DELETE_WINDOW. findByName walks the window tree depth
 * first, testing each window's own name before its children and stopping at the first match.
 * requestWindowClose opens its own connection for the one request and closes it before returning.
 */
#include "WindowClose.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace e2e {

namespace {

Window findByName(Display* display, Window parent, const std::string& title) {
  char* name = nullptr;
  if (XFetchName(display, parent, &name) && name) {
    bool match = title == name;
    XFree(name);
    if (match) return parent;
  }
  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (XQueryTree(display, parent, &root, &up, &children, &count)) {
    for (unsigned int i = 0; i < count && !found; ++i) found = findByName(display, children[i], title);
    if (children) XFree(children);
  }
  return found;
}

}  // namespace

bool requestWindowClose(const std::string& displayName, const std::string& title) {
  Display* display = XOpenDisplay(displayName.c_str());
  if (!display) return false;
  Window window = findByName(display, DefaultRootWindow(display), title);
  if (window) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
  }
  XCloseDisplay(display);
  // True means a window of that name was found and sent the request, not that it has closed.
  return window != 0;
}

}  // namespace e2e
