#pragma once
// The demo's windows and menu: every widget of the toolkit, wired to a status
// line that tells what the last action did.

class Label;
class PopupMenu;

class DemoScene {
 public:
  DemoScene();
  ~DemoScene();
  DemoScene(const DemoScene&) = delete;
  DemoScene& operator=(const DemoScene&) = delete;

  // Builds the windows on the toolkit's screen and gives the screen its menu.
  void build();
  void setStatus(const char* text);

 private:
  void buildControlsWindow();
  void buildListWindow();
  void buildStatusWindow();
  void buildMenu();

  Label* status_ = nullptr;
  PopupMenu* menu_ = nullptr;
};
