#include "core/DeletionWatch.h"

namespace zintu_core {

namespace {
DeletionWatch* active = nullptr;  // innermost first; watches nest like the handlers
}  // namespace

DeletionWatch::DeletionWatch(Control* control) : control_(control), next_(active) { active = this; }

DeletionWatch::~DeletionWatch() {
  // Watches end in reverse order of their start (they live on the stack).
  active = next_;
}

void DeletionWatch::forget(Control* control) {
  for (DeletionWatch* w = active; w; w = w->next_)
    if (w->control_ == control) w->control_ = nullptr;
}

}  // namespace zintu_core
