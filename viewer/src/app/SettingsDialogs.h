#pragma once
// The Settings and Lights dialogs and the actions through which their
// controls write the display settings at once.

#include "zintulib.h"

class SettingsAction : public Action {
 public:
  void run(Control* sender) override;  // opens the Settings dialog or raises it
};

class LightsAction : public Action {
 public:
  void run(Control* sender) override;  // opens the Lights dialog or raises it
};

class SetBoardAlphaAction : public Action {
 public:
  void run(Control* sender) override;  // boardAlpha = the slider's value
};

class SetModeAction : public Action {
 public:
  void run(Control* sender) override;  // renderMode = tag of the group's selected button
};

class SetLightsAction : public Action {
 public:
  void run(Control* sender) override;  // lights = the check box's value
};

class SetLightPosAction : public Action {
 public:
  void run(Control* sender) override;  // lightPosition[tag] = the slider's value
};

class SetTrackAction : public Action {
 public:
  void run(Control* sender) override;  // track = the check box's value
};

class SetOkAction : public Action {
 public:
  void run(Control* sender) override;  // closes the Settings dialog
};

class LightOkAction : public Action {
 public:
  void run(Control* sender) override;  // closes the Lights dialog
};

// The open dialogs, or none.
extern Window* settingsWindow;
extern Window* lightsWindow;
