#pragma once
// A real OpenGL context for tests: one hidden-from-nobody GLUT window of the
// requested size, created once per process and made current on request.
// Under Xvfb this is Mesa's software renderer.

namespace testing_support {

// Makes a GL context with a viewport of width by height current and resets
// the fixed-function state that tests commonly touch. Returns false when no
// X display can be opened (the caller should GTEST_SKIP or fail).
bool ensureGlContext(int width = 256, int height = 256);

// Identity projection and modelview, viewport (0, 0, width, height).
void resetMatrices(int width, int height);

}  // namespace testing_support
