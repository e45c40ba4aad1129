// The look of the widgets: one dialog holding each of them, drawn by the
// toolkit's render pass and compared with a stored picture.

#include "WidgetFixture.h"

#include "testing/Image.h"

namespace widget_tests {
namespace {

// Builds a window behind and a resizable dialog holding one of each widget in set states, opens a
// popup menu with the pointer resting on one item, renders one frame and compares the whole
// framebuffer with a stored reference picture, failing with the comparison's message.
class RenderTest : public WidgetTest {};

TEST_F(RenderTest, DialogWithEveryWidgetMatchesItsPicture) {
  Window* back = new Window("Behind");
  back->place(420, 40, 620, 200);
  new Label(back, 10, 10, "a window behind");

  Window* w = new Window("Every widget");
  w->place(20, 20, 400, 380);
  w->resizable = true;
  w->icon = new Bitmap(reinterpret_cast<const char*>(-6));
  new Label(w, 10, 5, "Label");
  Checkbox* on = new Checkbox(w, 10, 25, 180, 50, "Checked");
  // Sets the state directly so the box is drawn checked.
  on->state.set(true);
  new Checkbox(w, 10, 52, 180, 77, "Unchecked");
  RadioControl* group = new RadioControl(w);
  for (int i = 0; i < 2; ++i) {
    Radiobutton* r = new Radiobutton(w, 190, 25 + 27 * i, 360, 50 + 27 * i, i ? "Second" : "First");
    group->addItem(r);
    // Assigning selected directly marks the second button without running any action.
    if (i == 1) group->selected = r;
  }
  Slider* slider = new Slider(w, 10, 85, 180, 107);
  slider->setMaximum(1.0f);
  slider->setValue(0.25f);
  Listbox* list = new Listbox(w, 10, 115, 180, 230);
  for (const char* t : {"one", "two", "three", "four", "five", "six", "seven"}) list->addItem(t);
  // Selects the second entry so the picture shows a selected entry other than the first.
  list->selectItem(1u);
  Inputbox* field = new Inputbox(w, 190, 115, 360, 140);
  field->setText("typed text");
  new Button(w, 190, 150, 360, 175, "Button", new Bitmap(reinterpret_cast<const char*>(-2)));
  // Added last, this button is the window's top control and so is drawn as focused.
  Button* top = new Button(w, 190, 200, 360, 225, "Focused", nullptr);
  (void)top;

  PopupMenu menu;
  MenuItem* file = menu.addItem("File", nullptr, nullptr);
  file->addItem("Open", nullptr, new Bitmap(reinterpret_cast<const char*>(-2)));
  menu.addItem("-", nullptr, nullptr);
  menu.addItem("Quit", nullptr, new Bitmap(reinterpret_cast<const char*>(-5)));
  menu.show(430, 260);

  moveTo(450, 290);  // over "Quit"
  renderFrame();
  const testing_support::RgbImage image = testing_support::grabFramebuffer(0, 0, kScreenWidth, kScreenHeight);
  const auto result = testing_support::matchReference(image, "toolkit/tests/reference/widgets_dialog.png", 24, 0.002);
  EXPECT_TRUE(result.same) << result.message;
  // Closes the menu so it does not stay open after the test.
  menu.hide();
}

}  // namespace
}  // namespace widget_tests
