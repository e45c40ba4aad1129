#include "platform/HeadlessGlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace {

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

// The surfaceless display, through the platform entry point that EGL 1.5 or
// the EXT extension offers. EGL_NO_DISPLAY when neither gives one.
EGLDisplay surfacelessDisplay() {
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!clientExtensions || !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return EGL_NO_DISPLAY;
  return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

HeadlessGlContext::~HeadlessGlContext() { release(); }

bool HeadlessGlContext::create(int width, int height, std::string& problem) {
  release();
  if (width <= 0 || height <= 0) {
    problem = "the image size must be positive";
    return false;
  }
  EGLDisplay eglDisplay = surfacelessDisplay();
  if (eglDisplay == EGL_NO_DISPLAY) {
    problem = "EGL offers no surfaceless display (Mesa's EGL_MESA_platform_surfaceless is needed)";
    return false;
  }
  EGLint major = 0, minor = 0;
  if (!eglInitialize(eglDisplay, &major, &minor)) {
    problem = "EGL could not be initialised";
    return false;
  }
  display = eglDisplay;

  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                     EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                     EGL_DEPTH_SIZE, 24, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configCount = 0;
  if (!eglChooseConfig(eglDisplay, configAttributes, &config, 1, &configCount) || configCount < 1) {
    problem = "EGL has no RGBA pbuffer configuration with a depth buffer for OpenGL";
    release();
    return false;
  }
  EGLint maxWidth = 0, maxHeight = 0;
  eglGetConfigAttrib(eglDisplay, config, EGL_MAX_PBUFFER_WIDTH, &maxWidth);
  eglGetConfigAttrib(eglDisplay, config, EGL_MAX_PBUFFER_HEIGHT, &maxHeight);
  if ((maxWidth > 0 && width > maxWidth) || (maxHeight > 0 && height > maxHeight)) {
    problem = "an off-screen image of " + std::to_string(width) + "x" + std::to_string(height) +
              " exceeds the largest the renderer offers (" + std::to_string(maxWidth) + "x" +
              std::to_string(maxHeight) + ")";
    release();
    return false;
  }
  if (!eglBindAPI(EGL_OPENGL_API)) {
    problem = "EGL does not offer desktop OpenGL";
    release();
    return false;
  }
  const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  EGLSurface eglSurface = eglCreatePbufferSurface(eglDisplay, config, surfaceAttributes);
  if (eglSurface == EGL_NO_SURFACE) {
    problem = "EGL could not create an off-screen surface of " + std::to_string(width) + "x" + std::to_string(height);
    release();
    return false;
  }
  surface = eglSurface;
  // No profile request: Mesa then gives a compatibility context.
  EGLContext eglContext = eglCreateContext(eglDisplay, config, EGL_NO_CONTEXT, nullptr);
  if (eglContext == EGL_NO_CONTEXT) {
    problem = "EGL could not create an OpenGL context";
    release();
    return false;
  }
  context = eglContext;
  if (!eglMakeCurrent(eglDisplay, eglSurface, eglSurface, eglContext)) {
    // libglvnd refuses an EGL context on a thread that has a GLX one current.
    problem = eglGetError() == EGL_BAD_ACCESS
                  ? "EGL could not make the OpenGL context current: this thread has another context current "
                    "(a window's, for example)"
                  : "EGL could not make the OpenGL context current";
    release();
    return false;
  }
  surfaceWidth = width;
  surfaceHeight = height;
  return true;
}

void HeadlessGlContext::release() {
  if (display) {
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context) eglDestroyContext(display, context);
    if (surface) eglDestroySurface(display, surface);
    eglTerminate(display);
  }
  display = surface = context = nullptr;
  surfaceWidth = surfaceHeight = 0;
}
