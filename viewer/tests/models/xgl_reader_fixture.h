// Test support for the XGL reader: model files written into a fresh temporary
// directory, and the hostile corpus in the source tree.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "models/XGLModel.h"
#include "testing/Image.h"
#include "testing/ScratchDirectory.h"

// The model name of a file of the hostile corpus (without ".xgl").
inline std::string xglCorpus(const std::string& file) {
  return testing_support::sourcePath("viewer/tests/data/models/" + file);
}

class XglReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Scratch.ok()); }

  // Writes content to DIR/name.xgl and returns the model name to load it by.
  std::string writeModel(const std::string& name, const std::string& content) {
    const std::string base = Dir + "/" + name;
    const std::string file = base + ".xgl";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    EXPECT_NE(out, nullptr) << file;
    if (out) {
      std::fwrite(content.data(), 1, content.size(), out);
      std::fclose(out);
    }
    return base;
  }

  // Loads content as a model; fails the test when the load reports false.
  void loadText(XGLModel& model, const std::string& content) {
    const std::string name = writeModel("model", content);
    ASSERT_TRUE(model.load(name.c_str()));
  }

  testing_support::ScratchDirectory Scratch{"xgl_reader"};
  const std::string& Dir = Scratch.path();
};
