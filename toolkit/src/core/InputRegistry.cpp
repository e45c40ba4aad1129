// The input registry: which control is hovered, holds the mouse, gets keys.
#include "zintulib.h"
#include "core/DeletionWatch.h"

Control* hoveredControl = nullptr;
Control* capturedControl = nullptr;
Control* keyControl = nullptr;

Control* setCapture(Control* control) {
  capturedControl = control;
  return control;
}

void forgetControl(Control* control) {
  zintu_core::DeletionWatch::forget(control);
  if (hoveredControl == control) hoveredControl = nullptr;
  if (keyControl == control) keyControl = nullptr;
  if (capturedControl == control) capturedControl = nullptr;
}

void setKeyControl(Control* control) { keyControl = control; }

bool hasKeyFocus(Control* control) { return control && control == keyControl && control->focused(); }
