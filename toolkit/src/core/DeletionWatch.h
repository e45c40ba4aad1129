#pragma once
// Tells a handler whether a control it is about to touch again was destroyed
// meanwhile: actions run from event handlers may delete the sender, its
// window or a group. A watch is a stack object; forgetControl clears every
// watch on the control being destroyed.

class Control;

namespace zintu_core {

class DeletionWatch {
 public:
  explicit DeletionWatch(Control* control);
  ~DeletionWatch();
  DeletionWatch(const DeletionWatch&) = delete;
  DeletionWatch& operator=(const DeletionWatch&) = delete;

  // True when the watched control was destroyed since the watch began.
  bool gone() const { return control_ == nullptr; }

  // Clears the watches on control (called by forgetControl).
  static void forget(Control* control);

 private:
  Control* control_;
  DeletionWatch* next_;
};

}  // namespace zintu_core
