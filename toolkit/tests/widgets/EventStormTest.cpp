// Seeded random input over a screen that holds every widget: windows with
// every control, a menu tree, the file browser, message boxes and windows that
// delete themselves or each other from their actions. Presses, moves and
// releases of every button, wheel steps and keys arrive in any order. Run
// under the sanitizers, any use of a freed control or leak is reported; after
// each storm the input must still reach the background.
//
// TARVIK_STORM_SEED=N replays one seed; TARVIK_STORM_SEEDS=K runs K seeds.

#include "WidgetFixture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "testing/ScratchDirectory.h"

namespace widget_tests {
namespace {

constexpr int kEventsPerSeed = 100000;
constexpr size_t kMaxWindows = 12;

// Every window the storm made that is still alive; each window leaves the set
// when it is destroyed, whoever destroys it.
std::set<Control*>& liveWindows() {
  static std::set<Control*> windows;
  return windows;
}

class StormWindow : public Window {
 public:
  explicit StormWindow(const char* caption) : Window(caption) { liveWindows().insert(this); }
  ~StormWindow() override { liveWindows().erase(this); }
};

Window* windowOf(Control* c) {
  for (; c; c = c->parent)
    if (Window* w = dynamic_cast<Window*>(c)) return w;
  return nullptr;
}

void buildWindow(std::mt19937& random);

// Deletes the window holding the sender.
void closeOwnWindow(Control* sender) { delete windowOf(sender); }

// The random source of the actions is the storm's own, so a seed replays.
std::mt19937* actionRandom = nullptr;
std::string browseDir;

void closeAnotherWindow(Control* sender) {
  Window* own = windowOf(sender);
  std::vector<Control*> others;
  for (Control* w : liveWindows())
    if (w != own) others.push_back(w);
  if (others.empty()) return;
  delete others[(*actionRandom)() % others.size()];
}

void spawnWindow(Control*) {
  if (liveWindows().size() < kMaxWindows) buildWindow(*actionRandom);
}

// Keeps the screen's windows bounded however often the actions run.
bool roomForMore() {
  int count = 0;
  for (Control* c = screen->firstChild; c; c = c->nextSibling) ++count;
  return count < 30;
}

void modalMessage(Control*) {
  if (roomForMore()) messageBox("A modal message", "Modal", true);
}
void modelessMessage(Control*) {
  if (roomForMore()) messageBox("A message", "Message", false);
}
void openBrowser(Control*) {
  if (roomForMore()) new FileBrowser("Browse", browseDir.c_str());
}

// A list that loses its selected entry when the selection changes, and grows
// again when it runs short.
void pruneList(Control* sender) {
  Listbox* list = dynamic_cast<Listbox*>(sender);
  if (!list || !list->selected) return;
  int count = 0;
  for (Control* c = list->firstChild; c; c = c->nextSibling) ++count;
  if (count > 3) {
    list->removeItem(list->selected);
  } else {
    for (int i = 0; i < 6; ++i) list->addItem("again");
  }
}

// A slider whose changes move its own window.
void sliderMovesWindow(Control* sender) {
  Slider* slider = dynamic_cast<Slider*>(sender);
  Window* w = windowOf(sender);
  if (slider && w) w->move(static_cast<int>(slider->value.get() * 10), w->top);
}

void buildWindow(std::mt19937& random) {
  StormWindow* w = new StormWindow("Storm");
  const int x = static_cast<int>(random() % 500);
  const int y = static_cast<int>(random() % 300);
  w->place(x, y, x + 300, y + 330);
  w->resizable = random() % 2 == 0;
  w->icon = new Bitmap(reinterpret_cast<const char*>(-6));
  w->windowMenu = new PopupMenu();
  w->windowMenu->addItem("Close", new CallbackAction(closeOwnWindow), nullptr);
  w->windowMenu->addItem("Close another", new CallbackAction(closeAnotherWindow), nullptr);

  new Label(w, 5, 2, "Every control");
  Checkbox* check = new Checkbox(w, 5, 20, 140, 40, "Check");
  check->changeAction = new CallbackAction(spawnWindow);
  RadioControl* group = new RadioControl(w);
  for (int i = 0; i < 3; ++i) {
    Radiobutton* radio = new Radiobutton(w, 150, 20 + 22 * i, 290, 40 + 22 * i, i == 2 ? "Close" : "Radio");
    group->addItem(radio);
    // The last one closes the window, its group with it, before the group's action.
    if (i == 2) radio->changeAction = new CallbackAction(closeOwnWindow);
  }
  group->changeAction = new CallbackAction(modelessMessage);
  new Radiobutton(w, 5, 45, 140, 65, "Alone");
  Slider* slider = new Slider(w, 5, 90, 290, 110);
  slider->setMaximum(20.0f);
  slider->changeAction = new CallbackAction(sliderMovesWindow);
  Listbox* list = new Listbox(w, 5, 115, 140, 215);
  for (int i = 0; i < 12; ++i) list->addItem(("Entry " + std::to_string(i)).c_str());
  list->changeAction = new CallbackAction(pruneList);
  Scrollbox* box = new Scrollbox(w, 150, 115, 290, 215);
  box->setScrollingBounds(400.0f, 400.0f);
  new Button(box, 10, 10, 90, 30, "Inner", nullptr);
  new Inputbox(w, 5, 220, 290, 240);
  const struct {
    const char* caption;
    ActionCallback callback;
  } buttons[] = {{"Close me", closeOwnWindow}, {"Close other", closeAnotherWindow}, {"Spawn", spawnWindow},
                 {"Modal", modalMessage},      {"Browse", openBrowser}};
  for (int i = 0; i < 5; ++i) {
    Button* b = new Button(w, 5 + 58 * i, 250, 58 * i + 58, 275, buttons[i].caption, nullptr);
    b->clickAction = new CallbackAction(buttons[i].callback);
  }
  Control* menuHolder = new Button(w, 5, 280, 290, 300, "Right-click me", nullptr);
  menuHolder->popupMenu = w->windowMenu;
}

// The background's menu: a tree with actions that open and close things.
PopupMenu* buildBackgroundMenu() {
  PopupMenu* menu = new PopupMenu();
  menu->addItem("Modal message", new CallbackAction(modalMessage), nullptr);
  MenuItem* open = menu->addItem("Open", nullptr, nullptr);
  open->addItem("Browse...", new CallbackAction(openBrowser), new Bitmap(reinterpret_cast<const char*>(-2)));
  open->addItem("Window", new CallbackAction(spawnWindow), nullptr);
  MenuItem* deeper = open->addItem("Deeper", nullptr, nullptr);
  deeper->addItem("Message", new CallbackAction(modelessMessage), nullptr);
  deeper->addItem("Close a window", new CallbackAction(closeAnotherWindow), nullptr);
  menu->addItem("-", nullptr, nullptr);
  menu->addItem("Close a window", new CallbackAction(closeAnotherWindow), nullptr);
  return menu;
}

// Every control of the tree below root, root included.
void collect(Control* root, std::vector<Control*>& out) {
  out.push_back(root);
  for (Control* c = root->firstChild; c; c = c->nextSibling) collect(c, out);
}

int backgroundPresses = 0;
void countBackgroundPress(Control*) { ++backgroundPresses; }

class EventStormTest : public WidgetTest {
 protected:
  void TearDown() override {
    WidgetTest::TearDown();
    delete menu_;
    menu_ = nullptr;
    releaseAction(screen->clickAction);
    screen->clickAction = nullptr;
    liveWindows().clear();
  }

  // One storm; returns a description of what went wrong, or "".
  std::string storm(uint32_t seed) {
    // Printed first, so that a seed that crashes can be replayed too.
    std::fprintf(stderr, "event storm: seed %u (replay with TARVIK_STORM_SEED=%u)\n", seed, seed);
    WidgetTest::TearDown();
    delete menu_;
    releaseAction(screen->clickAction);
    std::mt19937 random(seed);
    actionRandom = &random;
    menu_ = buildBackgroundMenu();
    screen->popupMenu = menu_;
    screen->clickAction = new CallbackAction(countBackgroundPress);
    for (int i = 0; i < 3; ++i) buildWindow(random);
    new FileBrowser("Browse", browseDir.c_str());
    messageBox("Starting", "Message", false);
    menu_->show(400, 300);

    int x = 400, y = 300;
    int actions = 0;
    const int wheel[] = {1, 2, 3, 6, 7};
    for (int event = 0; event < kEventsPerSeed; ++event) {
      const uint32_t r = random();
      // Aim at a random control half of the time so that small ones get hit.
      if (r % 4 == 0) {
        x = static_cast<int>(random() % 840) - 20;
        y = static_cast<int>(random() % 640) - 20;
      } else if (r % 4 == 1) {
        // A modal window takes every input, so aim inside it while it is up.
        std::vector<Control*> all;
        collect(screen->exclusiveChild ? screen->exclusiveChild : screen, all);
        const Rect b = boundsOf(all[random() % all.size()]);
        x = b.x1 + static_cast<int>(random() % static_cast<uint32_t>(std::max(1, b.x2 - b.x1 + 1)));
        y = b.y1 + static_cast<int>(random() % static_cast<uint32_t>(std::max(1, b.y2 - b.y1 + 1)));
      } else {
        x += static_cast<int>(random() % 21) - 10;
        y += static_cast<int>(random() % 21) - 10;
      }
      const int button = wheel[random() % 5];
      switch (random() % 7) {
        case 0:
          handleMouseEvent(ZintuMouseDown, button, x, y);
          break;
        case 1:
          handleMouseEvent(ZintuMouseUp, button, x, y);
          break;
        case 2:
        case 3:
          handleMouseEvent(ZintuMouseMove, 0, x, y);
          break;
        case 4:  // a whole click, so that actions run often
          handleMouseEvent(ZintuMouseMove, 0, x, y);
          handleMouseEvent(ZintuMouseDown, button, x, y);
          handleMouseEvent(ZintuMouseUp, button, x, y);
          ++actions;
          break;
        default: {
          const unsigned char keys[] = {'a', 'Z', '/', '.', 8, 13, 27, 127, 200, 0};
          const unsigned char key = keys[random() % 10];
          handleKeyEvent(random() % 2 ? ZintuKeyDown : ZintuKeyUp, key);
        }
      }
      if (event % 10000 == 0 && std::getenv("TARVIK_STORM_TRACE"))
        std::fprintf(stderr, "  %d events, %d clicks, %zu windows, %s\n", event, actions, liveWindows().size(),
                     screen->exclusiveChild ? "modal" : "modeless");
      // The application opens new windows when the storm has closed them.
      if (event % 500 == 0 && liveWindows().size() < 3) buildWindow(random);
      if (event % 128 == 0) screen->tick();
      if (event % 1024 == 0) renderZintu(x, y, 0.0f);
    }
    glFinish();
    actionRandom = nullptr;
    return afterStorm(seed);
  }

  static Window* firstWindow() {
    for (Control* c = screen->firstChild; c; c = c->nextSibling)
      if (Window* w = dynamic_cast<Window*>(c)) return w;
    return nullptr;
  }

  // A user lets go of every button and closes what is modal; then a press
  // and a release on an empty spot of the background must reach it.
  std::string afterStorm(uint32_t seed) {
    const std::string where = "seed " + std::to_string(seed) + " (replay with TARVIK_STORM_SEED=" +
                              std::to_string(seed) + "): ";
    for (int button : {1, 2, 3}) handleMouseEvent(ZintuMouseUp, button, -50, -50);
    while (screen->exclusiveChild) delete screen->exclusiveChild;
    menu_->hide();
    screen->tick();
    renderZintu(0, 0, 0.0f);
    int ex = -1, ey = -1;
    for (int yy = 0; yy < kScreenHeight && ex < 0; yy += 7)
      for (int xx = 0; xx < kScreenWidth && ex < 0; xx += 7)
        if (screen->childAt(xx, yy) == screen) ex = xx, ey = yy;
    if (ex < 0) {
      // Windows cover everything: close them all the way the application
      // would, the storm's own and the browsers and message boxes its
      // actions opened (which the storm may have dragged anywhere).
      // One at a time, looked up afresh: closing one may close others.
      for (Window* w = firstWindow(); w; w = firstWindow()) delete w;
      ex = kScreenWidth - 2, ey = kScreenHeight - 2;
      if (Control* left = screen->childAt(ex, ey); left != screen)
        return where + "no empty spot after closing every window: " + typeid(*left).name() + " at the corner";
    }
    moveTo(ex, ey);
    backgroundPresses = 0;
    handleMouseEvent(ZintuMouseDown, 1, ex, ey);
    handleMouseEvent(ZintuMouseUp, 1, ex, ey);
    if (backgroundPresses != 1)
      return where + "a left press at " + std::to_string(ex) + "," + std::to_string(ey) +
             " did not reach the background" + (capturedControl ? " (the mouse is still captured)" : "");
    handleMouseEvent(ZintuMouseDown, 3, ex, ey);
    handleMouseEvent(ZintuMouseUp, 3, ex, ey);
    if (!menu_->isShown()) return where + "a right click on the background did not open its menu";
    menu_->hide();
    return "";
  }

  PopupMenu* menu_ = nullptr;
};

std::vector<uint32_t> seeds() {
  if (const char* one = std::getenv("TARVIK_STORM_SEED")) return {static_cast<uint32_t>(std::strtoul(one, nullptr, 10))};
  int count = 3;
  if (const char* n = std::getenv("TARVIK_STORM_SEEDS")) count = std::max(1, std::atoi(n));
  std::vector<uint32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(static_cast<uint32_t>(1000 + 7919 * i));
  return out;
}

TEST_F(EventStormTest, EveryWidgetSurvivesRandomInputAndTheBackgroundStillGetsTheMouse) {
  testing_support::ScratchDirectory dir("zintu-storm");
  ASSERT_TRUE(dir.ok());
  for (const char* d : {"a", "a/b", "c"}) ASSERT_EQ(system(("mkdir -p '" + dir.file(d) + "'").c_str()), 0);
  for (const char* f : {"one.xml", "a/two.xgl", "a/b/three.txt"})
    ASSERT_TRUE(testing_support::writeFile(dir.file(f), "x"));
  browseDir = dir.path() + "/";
  for (uint32_t seed : seeds()) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::string failure = storm(seed);
    ASSERT_EQ(failure, "");
  }
}

}  // namespace
}  // namespace widget_tests
