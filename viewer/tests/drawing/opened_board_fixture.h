#pragma once
// A test of one KiCad board given as text, opened as the window opens it.

#include <gtest/gtest.h>

#include "board/BoardOpening.h"
#include "board/CXMLWorld.h"
#include "testing/ScratchDirectory.h"

class OpenedBoardTest : public ::testing::Test {
 protected:
  OpenedBoardTest(const char* boardText, const char* scratchPrefix) : scratch(scratchPrefix), text_(boardText) {}
  void SetUp() override {
    ASSERT_TRUE(scratch.ok());
    ASSERT_TRUE(testing_support::writeFile(scratch.file("b.kicad_pcb"), text_));
    opened = openBoard(scratch.file("b.kicad_pcb"));
    ASSERT_TRUE(opened.whole()) << opened.Problem;
  }
  CXMLBoard& board() { return *opened.World->Board; }

  testing_support::ScratchDirectory scratch;
  OpenedBoard opened;

 private:
  const char* text_;
};
