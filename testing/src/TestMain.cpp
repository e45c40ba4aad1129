// Test entry point shared by every suite. Before any test runs it loads the
// software GL driver with RTLD_NODELETE: Mesa unloads its driver at exit, and
// LeakSanitizer could then no longer tell the driver's own never-freed blocks
// (suppressed by module name) from ours.

#include <dlfcn.h>
#include <gtest/gtest.h>

// After gtest: the X headers define macros (None, Bool) that clash with it.
#include <GL/gl.h>
#include <GL/glx.h>

namespace {

void pinGlDriver() {
  const char* dirs[] = {"/usr/lib/x86_64-linux-gnu/dri/", "/usr/lib/aarch64-linux-gnu/dri/", "/usr/lib64/dri/",
                        "/usr/lib/dri/"};
  const char* drivers[] = {"swrast_dri.so", "kms_swrast_dri.so"};
  for (const char* dir : dirs)
    for (const char* driver : drivers) dlopen((std::string(dir) + driver).c_str(), RTLD_LAZY | RTLD_NODELETE);
}

}  // namespace

int main(int argc, char** argv) {
  pinGlDriver();
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // Let the driver finish queued drawing before the process tears down its
  // threads; work still in flight at exit can hang or crash the driver.
  if (glXGetCurrentContext()) glFinish();
  return result;
}
