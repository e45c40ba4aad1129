// tarvik3d: the board viewer. Opens the viewer window on "intro.xml" from
// the working directory and runs GLUT's main loop; the command line is ignored.

#include <cstdlib>

#include "app/TarvikWindow.h"
#include "platform/GlutApplication.h"
#include "platform/TimerService.h"

namespace {

// GLUT ends the process itself when the window is closed: the timer thread
// must be stopped before anything it uses goes away.
void stopTimersAtExit() {
  if (viewerWindow) viewerWindow->stopTimers();
  systemTimers().shutdown();
}

}  // namespace

int main(int, char**) {
  systemTimers();  // constructed before the exit handler is registered, destroyed after it
  std::atexit(stopTimersAtExit);
  GlutApplication* application = new GlutApplication();
  viewerWindow = new TarvikWindow(*application, 600, 600, 200, 200, "3d Tarvik");
  application->setIdleWindow();
  application->enableIdle();
  application->mainLoop();
  return 0;
}
