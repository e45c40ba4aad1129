// Slider: a horizontal track with a round knob for a float from 0 to maximum.

#include "zintulib.h"

Slider::Slider(Control* parentControl, int x1, int y1, int x2, int y2)
    : Control(parentControl), maximum(5.0f), dragging(false) {
  place(x1, y1, x2, y2);
  maximum = 5.0f;
  value.setControl(this);
  value.set(0.0f);
}

Slider::~Slider() {}

void Slider::setValue(float v) {
  *value.target = v;
  if (value.setAction) value.setAction->run(value.control);
  if (changeAction) changeAction->run(this);
}

void Slider::setMaximum(float m) {
  maximum = m;
  if (m < value.get()) setValue(m);
}

void Slider::render() {
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  const float v = value.get();
  setColor(40, 54, 55, 255);
  const int m = y1 + (y2 - y1 + 1) / 2;
  drawLine(x1 + 4, m, x2 - 4, m);
  const int h = (y2 - y1) / 2;
  // Knob centre: 0 at x1 + 9, maximum at x2 - 9. An empty range keeps the
  // knob at the start; values far outside the range are held to a distance
  // that still fits an int.
  double cx = x1 + 9;
  if (maximum > 0.0f) {
    cx = static_cast<double>(v) * (x2 - x1 - 18) / maximum + (x1 + 5) + 4;
    const double limit = 1.0e6;
    if (!(cx > x1 - limit)) cx = x1 - limit;
    if (cx > x2 + limit) cx = x2 + limit;
  }
  drawCircleFrame(static_cast<int>(cx), y1 + h, h, 255, hovered ? 2 : 1);
}

void Slider::onMouseDown(int x, int y, int button) {
  if (button != 1) return;
  focus();
  dragging = true;
  setCapture(this);
  onMouseMoved(x, y);
}

void Slider::onMouseMoved(int x, int y) {
  (void)y;
  const float old = value.get();
  if (!dragging) return;
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  if (x < x1 + 3) x = x1 + 3;
  if (x > x2 - 4) x = x2 - 4;
  // The track needs a usable length and the range a positive maximum;
  // otherwise every position means 0.
  const int span = x2 - x1 - 7;
  float v = 0.0f;
  if (span > 0 && maximum > 0.0f) v = static_cast<float>(static_cast<double>(x - x1 - 3) * maximum / span);
  value.set(v);
  v = value.get();
  if (v < 0.0f)
    value.set(0.0f);
  else if (maximum > 0.0f && v > maximum)
    value.set(maximum);
  if (value.get() != old && changeAction) changeAction->run(this);
}

void Slider::onMouseUp(int, int, int button) {
  if (button == 1 && dragging) {
    dragging = false;
    setCapture(nullptr);
  }
}
