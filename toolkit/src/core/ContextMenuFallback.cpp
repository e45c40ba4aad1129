// Fallbacks for the context-menu steps until the menus supply them: the
// definitions in src/widgets/ replace these weak ones at link time.
#include "zintulib.h"

__attribute__((weak)) void popupMenuHide(PopupMenu*) {}

__attribute__((weak)) void popupMenuShowAtPointer(PopupMenu*) {}
