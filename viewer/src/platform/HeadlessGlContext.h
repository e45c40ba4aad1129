#pragma once
// An OpenGL context without a window or an X server: EGL on Mesa's
// surfaceless platform with an off-screen pbuffer as the drawing surface.
// The context is a compatibility one, so the fixed pipeline, display lists,
// feedback and selection mode work as in the window. GLUT is never touched.

#include <string>

class HeadlessGlContext {
 public:
  HeadlessGlContext() = default;
  ~HeadlessGlContext();
  HeadlessGlContext(const HeadlessGlContext&) = delete;
  HeadlessGlContext& operator=(const HeadlessGlContext&) = delete;

  // Creates the context with an RGBA8 and depth-24 surface of width by height
  // pixels and makes it current on this thread. On failure returns false,
  // sets problem to a readable reason and leaves nothing behind.
  bool create(int width, int height, std::string& problem);

  // Releases the context and the surface (also done by the destructor).
  void release();

  bool isCreated() const { return context != nullptr; }
  int width() const { return surfaceWidth; }
  int height() const { return surfaceHeight; }

 private:
  void* display = nullptr;  // EGLDisplay
  void* surface = nullptr;  // EGLSurface
  void* context = nullptr;  // EGLContext
  int surfaceWidth = 0;
  int surfaceHeight = 0;
};
