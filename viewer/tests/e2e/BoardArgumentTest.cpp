// tarvik3d BOARD opens that board in the window instead of intro.xml.

#include <gtest/gtest.h>

#include "ViewerSession.h"

namespace {

using e2e::ViewerSession;
using testing_support::RgbImage;

TEST(BoardArgument, OpensTheNamedBoardInsteadOfIntro) {
  ViewerSession named;
  ASSERT_TRUE(named.x().ok()) << "Xvfb did not start";
  ASSERT_TRUE(named.start({"boards/second.xml"})) << "tarvik3d did not open its window";
  named.finishOpening();
  RgbImage view = named.settled();

  // The opening view of second.xml (intro.xml, in the same folder, looks
  // nothing like it: see opening.png).
  EXPECT_GT(e2e::boardExtent(view).count, 2000) << "no board in view";
  auto result = testing_support::matchReference(view, "viewer/tests/e2e/references/board-argument.png", 24, 0.01);
  EXPECT_TRUE(result.same) << result.message;
}

}  // namespace
