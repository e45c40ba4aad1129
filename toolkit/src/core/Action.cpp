// Actions: commands run on behalf of a control.
#include "zintulib.h"

Action::Action() : autoDelete(true) {}

Action::~Action() {}

void Action::run(Control*) {}

CallbackAction::CallbackAction(ActionCallback cb) : Action(), callback(cb) {}

void CallbackAction::run(Control* control) {
  if (callback) callback(control);
}

void releaseAction(Action* action) {
  if (action && action->autoDelete) delete action;
}
