#pragma once
// The viewer's overlay: the "FPS" and "Pick" status windows and the popup
// menu that holds every command.

class PopupMenu;
class TarvikWindow;

// Builds the two status windows and stores their labels in the window.
void buildStatusWindows(TarvikWindow& window);

// Builds the main popup menu with its entries, actions and icons.
PopupMenu* buildMainMenu();
