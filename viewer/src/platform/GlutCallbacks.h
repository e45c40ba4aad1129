#pragma once
// The window registry and the nine plain GLUT callbacks. Each callback looks
// up the window the event concerns (GLUT's current window) and calls its
// virtual operation; events for unknown ids are dropped.

class PlatformWindow;

namespace glut_callbacks {

constexpr int kMaxWindows = 256;

void registerWindow(int id, PlatformWindow* window);  // ids outside 0..255 are ignored
PlatformWindow* windowFor(int id);                    // null for an unknown or out-of-range id

void setIdleWindowId(int id);
void setIdleEnabled(bool enabled);

// freeglut reports the wheel as buttons 3 (away from the user) and 4
// (towards the user); the viewer numbers them pointer::kWheelAway and
// pointer::kWheelTowards. Tilt and side buttons
// (freeglut 5 and above) have no meaning here and give -1.
int translateButton(int glutButton);

void display();
void idle();
void keyboard(unsigned char key, int x, int y);
void special(int key, int x, int y);
void mouse(int button, int state, int x, int y);
void motion(int x, int y);
void passiveMotion(int x, int y);
void reshape(int width, int height);
void visibility(int state);

}  // namespace glut_callbacks
