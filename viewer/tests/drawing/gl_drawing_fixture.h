#pragma once
// The set-up every drawing test starts from: a GL context, the default render
// settings (again after the test) and a scratch directory of its own.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "scene/RenderSettings.h"
#include "testing/GlContext.h"
#include "testing/ScratchDirectory.h"

namespace drawing_test {

class GlDrawingTest : public ::testing::Test {
 protected:
  // scratchPrefix names the scratch directory (in the system's temporary folder).
  explicit GlDrawingTest(const char* scratchPrefix) : scratch(scratchPrefix) {}
  void SetUp() override {
    ASSERT_TRUE(testing_support::ensureGlContext(2, 2)) << "no X display";
    ASSERT_TRUE(scratch.ok());
    renderSettings.setDefaults();
  }
  void TearDown() override { renderSettings.setDefaults(); }

  testing_support::ScratchDirectory scratch;
};

}  // namespace drawing_test
