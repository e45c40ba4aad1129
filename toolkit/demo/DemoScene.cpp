// Builds the demo's windows and menu.

#include "DemoScene.h"

#include <zintulib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* const kStockOpen = reinterpret_cast<const char*>(-2);
const char* const kStockSave = reinterpret_cast<const char*>(-3);
const char* const kStockQuit = reinterpret_cast<const char*>(-5);
const char* const kStockBox = reinterpret_cast<const char*>(-6);

// Every command of the demo reports to the status line.
class StatusAction : public Action {
 public:
  explicit StatusAction(DemoScene* scene) : scene_(scene) {}

 protected:
  DemoScene* scene_;
};

class HelloAction : public StatusAction {
 public:
  using StatusAction::StatusAction;
  void run(Control*) override {
    scene_->setStatus("Menu: Say hello");
    messageBox("Hello from the zintulib demo", "Message", true);
  }
};

class AboutAction : public StatusAction {
 public:
  using StatusAction::StatusAction;
  void run(Control*) override {
    scene_->setStatus("Menu: About");
    messageBox("Every widget of zintulib", "About", false);
  }
};

class QuitAction : public Action {
 public:
  void run(Control*) override { std::exit(0); }
};

// Reports the name the file browser accepted.
class AcceptFileAction : public StatusAction {
 public:
  using StatusAction::StatusAction;
  void run(Control* sender) override {
    FileBrowser* browser = dynamic_cast<FileBrowser*>(sender);
    if (!browser) return;
    char* name = browser->getFilename();
    std::string text = std::string("Chosen: ") + (name ? name : "");
    std::free(name);
    scene_->setStatus(text.c_str());
  }
};

class BrowseAction : public StatusAction {
 public:
  BrowseAction(DemoScene* scene, const char* caption) : StatusAction(scene), caption_(caption) {}
  void run(Control*) override {
    scene_->setStatus((std::string("Menu: ") + caption_).c_str());
    FileBrowser* browser = new FileBrowser(caption_);
    browser->selectAction = new AcceptFileAction(scene_);
  }

 private:
  const char* caption_;
};

class ResetStatusAction : public StatusAction {
 public:
  using StatusAction::StatusAction;
  void run(Control*) override { scene_->setStatus("Right-click the background for the menu"); }
};

class ToggleAction : public StatusAction {
 public:
  using StatusAction::StatusAction;
  void run(Control* sender) override {
    Checkbox* box = dynamic_cast<Checkbox*>(sender);
    if (!box) return;
    std::string text = std::string(box->caption) + (box->state.get() ? ": on" : ": off");
    scene_->setStatus(text.c_str());
  }
};

class ModeAction : public StatusAction {
 public:
  using StatusAction::StatusAction;
  void run(Control* sender) override {
    RadioControl* group = dynamic_cast<RadioControl*>(sender);
    if (!group || !group->selected) return;
    scene_->setStatus((std::string("Mode: ") + group->selected->caption).c_str());
  }
};

// Shows a slider's value in the label given.
class SliderAction : public Action {
 public:
  SliderAction(Label* label, const char* name) : label_(label), name_(name) {}
  void run(Control* sender) override {
    Slider* slider = dynamic_cast<Slider*>(sender);
    if (!slider) return;
    char text[64];
    std::snprintf(text, sizeof text, "%s %.2f", name_, static_cast<double>(slider->value.get()));
    label_->setText(text);
  }

 private:
  Label* label_;
  const char* name_;
};

class ListAction : public Action {
 public:
  explicit ListAction(Label* label) : label_(label) {}
  void run(Control* sender) override {
    Listbox* list = dynamic_cast<Listbox*>(sender);
    if (!list || !list->selected) return;
    label_->setText((std::string("Selected: ") + list->selected->text).c_str());
  }

 private:
  Label* label_;
};

}  // namespace

DemoScene::DemoScene() = default;

DemoScene::~DemoScene() {
  if (screen && screen->popupMenu == menu_) screen->popupMenu = nullptr;
  delete menu_;
}

void DemoScene::build() {
  buildControlsWindow();
  buildListWindow();
  buildStatusWindow();
  buildMenu();
}

void DemoScene::setStatus(const char* text) {
  if (status_) status_->setText(text);
}

void DemoScene::buildControlsWindow() {
  Window* window = new Window("Controls");
  window->place(20, 20, 300, 320);
  Checkbox* lights = new Checkbox(window, 10, 5, 250, 30, "Lights");
  lights->state.set(true);
  lights->changeAction = new ToggleAction(this);
  Checkbox* track = new Checkbox(window, 10, 32, 250, 57, "Track light");
  track->changeAction = new ToggleAction(this);

  RadioControl* modes = new RadioControl(window);
  const char* names[] = {"Shaded", "Wireframe", "Points"};
  for (int i = 0; i < 3; ++i) {
    Radiobutton* button = new Radiobutton(window, 10, 64 + 27 * i, 250, 89 + 27 * i, names[i]);
    button->tag = i;
    modes->addItem(button);
    if (i == 0) modes->selected = button;
  }
  modes->changeAction = new ModeAction(this);

  new Label(window, 10, 152, "Alpha");
  new Label(window, 10, 182, "Light");
  Label* alphaValue = new Label(window, 10, 215, "Alpha 0.50");
  Label* lightValue = new Label(window, 140, 215, "Light 2.50");
  Slider* alpha = new Slider(window, 70, 144, 250, 166);
  alpha->setMaximum(1.0f);
  alpha->setValue(0.5f);
  alpha->changeAction = new SliderAction(alphaValue, "Alpha");
  Slider* light = new Slider(window, 70, 174, 250, 196);
  light->setValue(2.5f);
  light->changeAction = new SliderAction(lightValue, "Light");
  Button* hello = new Button(window, 10, 245, 250, 270, "Say hello", nullptr);
  hello->clickAction = new HelloAction(this);
}

void DemoScene::buildListWindow() {
  Window* window = new Window("List");
  window->place(330, 20, 620, 320);
  Listbox* list = new Listbox(window, 5, 5, 280, 200);
  char text[32];
  for (int i = 1; i <= 20; ++i) {
    std::snprintf(text, sizeof text, "Item %d", i);
    list->addItem(text);
  }
  new Label(window, 5, 215, "Name:");
  new Inputbox(window, 55, 210, 280, 235);
  Label* chosen = new Label(window, 5, 248, "Selected: Item 1");
  list->changeAction = new ListAction(chosen);
}

void DemoScene::buildStatusWindow() {
  Window* window = new Window("Status");
  window->place(20, 340, 620, 410);
  window->resizable = true;
  window->icon = new Bitmap(kStockBox);
  window->windowMenu = new PopupMenu();
  window->windowMenu->addItem("Reset status", new ResetStatusAction(this), nullptr);
  status_ = new Label(window, 10, 10, "Right-click the background for the menu");
}

void DemoScene::buildMenu() {
  menu_ = new PopupMenu();
  menu_->addItem("Say hello", new HelloAction(this), nullptr);
  MenuItem* file = menu_->addItem("File", nullptr, nullptr);
  file->addItem("Open...", new BrowseAction(this, "Open file"), new Bitmap(kStockOpen));
  file->addItem("Save as...", new BrowseAction(this, "Save file"), new Bitmap(kStockSave));
  menu_->addItem("About", new AboutAction(this), nullptr);
  menu_->addItem("-", nullptr, nullptr);
  menu_->addItem("Quit", new QuitAction(), new Bitmap(kStockQuit));
  screen->popupMenu = menu_;
}
