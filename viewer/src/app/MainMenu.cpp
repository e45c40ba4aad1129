/*
 * Builds the viewer's overlay. The FPS and Pick labels are stored in the window so their text can
 * be set later. The popup menu pairs each entry with a newly created action, and Open and Quit
 * also get icons.
 */
#include "app/MainMenu.h"

#include "app/FileActions.h"
#include "app/MenuActions.h"
#include "app/SettingsDialogs.h"
#include "app/TarvikWindow.h"
#include "zintulib.h"

namespace {

// The number is cast to a pointer and passed as the Bitmap's name argument, not as a string.
Bitmap* stockIcon(int number) { return new Bitmap(reinterpret_cast<const char*>(static_cast<intptr_t>(number))); }

}  // namespace

void buildStatusWindows(TarvikWindow& window) {
  Window* fps = new Window("FPS");
  fps->right = 70;
  fps->bottom = 50;
  window.fpsLabel = new Label(fps, 15, 0, "");

  // The Pick window spans x 100 to 300 and sits beside the FPS window, which ends at 70.
  Window* pick = new Window("Pick");
  pick->left = 100;
  pick->right = 300;
  pick->bottom = 50;
  window.pickLabel = new Label(pick, 15, 0, "");
}

PopupMenu* buildMainMenu() {
  PopupMenu* menu = new PopupMenu();
  MenuItem* file = menu->addItem("File", nullptr, nullptr);
  file->addItem("Open", new OpenAction(), stockIcon(-2));
  MenuItem* view = menu->addItem("View", nullptr, nullptr);
  view->addItem("Reset", new ResetAction(), nullptr);
  view->addItem("Fullscreen", new FullscreenAction(), nullptr);
  view->addItem("Settings", new SettingsAction(), nullptr);
  view->addItem("Lights", new LightsAction(), nullptr);
  MenuItem* exportItem = menu->addItem("Export", nullptr, nullptr);
  exportItem->addItem("Png", new ExportAction(), nullptr);
  menu->addItem("-", nullptr, nullptr);
  MenuItem* help = menu->addItem("Help", nullptr, nullptr);
  help->addItem("About", new AboutAction(), nullptr);
  menu->addItem("-", nullptr, nullptr);
  menu->addItem("Quit", new QuitAction(), stockIcon(-5));
  return menu;
}
