#include "app/SettingsDialogs.h"

#include "scene/RenderSettings.h"

Window* settingsWindow = nullptr;
Window* lightsWindow = nullptr;

namespace {

struct ModeRow {
  int left, top, right, bottom;
};
const ModeRow kModeRows[kRenderModeCount] = {
    {10, 50, 180, 75}, {10, 70, 180, 95}, {10, 90, 180, 115}, {10, 110, 180, 135}, {10, 130, 180, 155}};

}  // namespace

void SettingsAction::run(Control*) {
  if (settingsWindow) {
    settingsWindow->focus();
    return;
  }
  Window* dialog = new Window("Settings");
  settingsWindow = dialog;
  dialog->resize(200, 300);
  dialog->center(true, true);

  new Label(dialog, 10, 10, "Board alpha:");
  Slider* alpha = new Slider(dialog, 100, 8, 180, 30);
  alpha->setMaximum(1.0f);
  alpha->setValue(renderSettings.boardAlpha);
  alpha->changeAction = new SetBoardAlphaAction();

  RadioControl* modes = new RadioControl(dialog);
  for (int mode = 0; mode < kRenderModeCount; ++mode) {
    const ModeRow& row = kModeRows[mode];
    Radiobutton* button = new Radiobutton(dialog, row.left, row.top, row.right, row.bottom,
                                          kRenderModeCaptions[mode]);
    button->tag = mode;
    modes->addItem(button);
    if (button->tag == renderSettings.renderMode) modes->selected = button;
  }
  modes->changeAction = new SetModeAction();

  Checkbox* lights = new Checkbox(dialog, 10, 160, 180, 185, "lights");
  lights->changeAction = new SetLightsAction();
  lights->setState(renderSettings.lights);

  Button* ok = new Button(dialog, 10, 200, 180, 220, "OK", nullptr);
  ok->clickAction = new SetOkAction();
}

void LightsAction::run(Control*) {
  if (lightsWindow) {
    lightsWindow->focus();
    return;
  }
  Window* dialog = new Window("Lights");
  lightsWindow = dialog;
  dialog->resize(200, 200);
  dialog->center(true, true);

  static const char* const kAxisLabels[3] = {"X:", "Y:", "Z:"};
  for (int axis = 0; axis < 3; ++axis) {
    int y = 10 + 30 * axis;
    new Label(dialog, 10, y, kAxisLabels[axis]);
    Slider* slider = new Slider(dialog, 30, y - 2, 180, y + 20);
    slider->setMaximum(1.0f);
    slider->setValue(static_cast<float>(renderSettings.lightPosition[axis]));
    slider->tag = axis;
    slider->changeAction = new SetLightPosAction();
  }

  Checkbox* track = new Checkbox(dialog, 10, 100, 180, 125, "track");
  track->changeAction = new SetTrackAction();
  track->setState(renderSettings.track);

  Button* ok = new Button(dialog, 10, 140, 180, 160, "OK", nullptr);
  ok->clickAction = new LightOkAction();
}

void SetBoardAlphaAction::run(Control* sender) {
  if (Slider* slider = dynamic_cast<Slider*>(sender)) renderSettings.boardAlpha = slider->value.get();
}

void SetModeAction::run(Control* sender) {
  RadioControl* group = dynamic_cast<RadioControl*>(sender);
  if (group && group->selected) renderSettings.applyRenderMode(group->selected->tag);
}

void SetLightsAction::run(Control* sender) {
  if (Checkbox* box = dynamic_cast<Checkbox*>(sender)) renderSettings.lights = box->state.get();
}

void SetLightPosAction::run(Control* sender) {
  Slider* slider = dynamic_cast<Slider*>(sender);
  if (slider && slider->tag >= 0 && slider->tag < 3) {
    renderSettings.lightPosition[slider->tag] = static_cast<double>(slider->value.get());
  }
}

void SetTrackAction::run(Control* sender) {
  if (Checkbox* box = dynamic_cast<Checkbox*>(sender)) renderSettings.track = box->state.get();
}

void SetOkAction::run(Control* sender) {
  if (sender && sender->parent) delete sender->parent;
  settingsWindow = nullptr;
}

void LightOkAction::run(Control* sender) {
  if (sender && sender->parent) delete sender->parent;
  lightsWindow = nullptr;
}
