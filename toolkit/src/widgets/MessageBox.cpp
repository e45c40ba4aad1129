// messageBox: a window with one line of text and an "Ok" button closing it.

#include "zintulib.h"

namespace {

// The Ok button's action: deletes the window the button sits in.
void closeParentWindow(Control* sender) {
  if (sender) delete sender->parent;
}

}  // namespace

void messageBox(const char* text, const char* title, bool modal) {
  Window* window = new Window(title);
  Label* label = new Label(window, 20, 20, text);
  Button* ok = new Button(window, 0, 0, 100, 25, "Ok", nullptr);
  window->resize((label->right - label->left) + 40, 80);
  label->center(true, true);
  ok->move(0, label->bottom + 15);
  ok->center(true, false);
  window->resize(window->right - window->left + 1,
                 (window->bottom - window->top) + (ok->bottom - ok->top) + 16);
  ok->clickAction = new CallbackAction(closeParentWindow);
  if (modal) window->makeExclusive();
  window->center(true, true);
}
