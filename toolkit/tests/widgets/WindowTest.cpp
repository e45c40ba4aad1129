// Window: geometry, moving, resizing, the title icon's menu and the caption
// colours of the top and the other windows.

#include "WidgetFixture.h"

namespace widget_tests {
namespace {

using testing_support::PrimitiveKind;

class WindowTest : public WidgetTest {};

TEST_F(WindowTest, NewWindowCoversDefaultRectangleWithTitlePadding) {
  Window* w = new Window("Caption");
  EXPECT_EQ(w->parent, screen);
  EXPECT_STREQ(w->caption, "Caption");
  // A new Window opens at 10,10 to 200,160, which is 191 by 151 pixels inclusive. The test pins
  // the client size and the 22-pixel paddingTop that the toolkit gives it.
  EXPECT_EQ(w->left, 10);
  EXPECT_EQ(w->top, 10);
  EXPECT_EQ(w->right, 200);
  EXPECT_EQ(w->bottom, 160);
  int cw = 0, ch = 0;
  w->getClientSize(cw, ch);
  EXPECT_EQ(cw, 187);
  EXPECT_EQ(ch, 127);
  EXPECT_EQ(w->paddingTop, 22);
  EXPECT_FALSE(w->resizable);
  EXPECT_EQ(w->windowMenu, nullptr);
  EXPECT_EQ(w->icon, nullptr);
}

TEST_F(WindowTest, NullCaptionBecomesEmptyAndSetCaptionCopies) {
  Window* w = new Window(screen, nullptr);
  ASSERT_NE(w->caption, nullptr);
  EXPECT_STREQ(w->caption, "");
  char text[] = "Settings";
  w->setCaption(text);
  // Changing the buffer after setCaption must not change the caption, so the window has to keep
  // its own copy.
  text[0] = 'X';
  EXPECT_STREQ(w->caption, "Settings");
}

TEST_F(WindowTest, ResizeNeverGoesBelowMinimum) {
  Window* w = new Window("w");
  w->resize(20, 10);
  // Sizes are inclusive (right - left + 1), and a 20 by 10 request is raised to the 50 by 25
  // minimum.
  EXPECT_EQ(w->right - w->left + 1, 50);
  EXPECT_EQ(w->bottom - w->top + 1, 25);
}

TEST_F(WindowTest, DragByTitleMovesWindowAndReleaseEndsCapture) {
  Window* w = new Window("w");
  // (50, 15) is on the title bar, 40 pixels right of the left edge and 5 pixels below the top.
  EXPECT_TRUE(press(50, 15));
  EXPECT_TRUE(w->dragging);
  EXPECT_EQ(capturedControl, w);
  moveTo(80, 45);
  // A pointer move of 30,30 moves the whole window by 30,30: left goes from 10 to 40 and right
  // from 200 to 230.
  EXPECT_EQ(w->left, 40);
  EXPECT_EQ(w->top, 40);
  EXPECT_EQ(w->right, 230);
  release(80, 45);
  EXPECT_FALSE(w->dragging);
  EXPECT_EQ(capturedControl, nullptr);
  // Once the button is released, later pointer moves must leave the window where it is.
  moveTo(300, 300);
  EXPECT_EQ(w->left, 40);
}

TEST_F(WindowTest, DragIsHeldInsideTheScreen) {
  Window* w = new Window("w");
  press(50, 15);
  // The window is clamped so that its top-left stays at or after 0,0 and its bottom-right at or
  // before 799,599.
  moveTo(-500, -500);
  EXPECT_EQ(w->left, 0);
  EXPECT_EQ(w->top, 0);
  moveTo(5000, 5000);
  EXPECT_EQ(w->right, kScreenWidth - 1);
  EXPECT_EQ(w->bottom, kScreenHeight - 1);
  release(5000, 5000);
}

TEST_F(WindowTest, DragEdgeCasesOfTheRightEdgeAndLargeCoordinates) {
  Window* w = new Window("w");
  press(50, 15);  // grab 40 pixels right of the left edge
  moveTo(650, 15);
  // With the 40-pixel grab, pointer x 650 gives left 610. From 651 on, left is held at 609, where
  // right = 609 + 190 = 799.
  EXPECT_EQ(w->left, 610);
  moveTo(651, 15);
  EXPECT_EQ(w->left, 609);
  // The test expects 40000 to put the window at the left edge, while 32768 puts it at the right.
  moveTo(40000, 15);
  EXPECT_EQ(w->left, 0);
  moveTo(32768, 15);  // 32768 itself is a real coordinate: far right
  EXPECT_EQ(w->left, 609);
  release(32768, 15);
}

TEST_F(WindowTest, RightButtonMovesWithoutRaising) {
  Window* back = new Window("back");
  Window* front = new Window("front");
  front->place(300, 300, 400, 400);
  ASSERT_EQ(screen->lastChild, front);
  // Button 3 on the back window's title moves that window, but front stays the last child, the top
  // of the stack.
  press(50, 15, 3);
  EXPECT_EQ(screen->lastChild, front);
  moveTo(60, 25);
  // The pointer moved 10 pixels to the right, so back's left goes from 10 to 20.
  EXPECT_EQ(back->left, 20);
  release(60, 25, 3);
  EXPECT_EQ(capturedControl, nullptr);
  // Back now starts at y 20, so (50, 30) lands on it, and button 1 raises it to last child.
  press(50, 30, 1);
  EXPECT_EQ(screen->lastChild, back);
  release(50, 30, 1);
}

TEST_F(WindowTest, GripResizesOnlyResizableWindows) {
  Window* w = new Window("w");
  press(198, 158);  // bottom right corner, not resizable: a move
  EXPECT_TRUE(w->dragging);
  EXPECT_FALSE(w->resizing);
  release(198, 158);
  // Puts the window back on the default rectangle before the resizable case.
  w->place(10, 10, 200, 160);
  w->resizable = true;
  press(198, 158);
  EXPECT_TRUE(w->resizing);
  EXPECT_FALSE(w->dragging);
  moveTo(228, 178);
  // The corner follows the pointer's 30,20 move: right goes from 200 to 230 and bottom from 160 to
  // 180, while left stays at 10.
  EXPECT_EQ(w->right, 230);
  EXPECT_EQ(w->bottom, 180);
  EXPECT_EQ(w->left, 10);
  moveTo(0, 0);  // shrinking stops at the minimum
  EXPECT_EQ(w->right - w->left + 1, 50);
  EXPECT_EQ(w->bottom - w->top + 1, 25);
  release(0, 0);
  EXPECT_FALSE(w->resizing);
  EXPECT_EQ(capturedControl, nullptr);
}

TEST_F(WindowTest, IconOpensWindowMenuOnlyWithAMenu) {
  Window* w = new Window("w");
  w->icon = new Bitmap(reinterpret_cast<const char*>(-6));
  // Title bar 10..28: the 16-pixel icon sits from y = 11 to 27 at x = 11.
  press(15, 18);
  EXPECT_TRUE(w->dragging) << "an icon without a menu starts a move";
  release(15, 18);

  w->windowMenu = new PopupMenu();
  w->windowMenu->addItem("Close", nullptr, nullptr);
  // With a menu set, the icon press opens the menu instead of starting a move and takes no
  // capture.
  press(15, 18);
  EXPECT_FALSE(w->dragging);
  EXPECT_EQ(capturedControl, nullptr);
  EXPECT_EQ(w->windowMenu->panel->parent, screen);
  // The panel opens at left 14, with its top at 27, the bottom edge of the icon.
  EXPECT_EQ(w->windowMenu->panel->left, 14);
  EXPECT_EQ(w->windowMenu->panel->top, 27);
  release(15, 18);
  delete w;  // closes and deletes its shown menu
  EXPECT_EQ(screen->firstChild, nullptr);
}

// The outline and the caption change colour with the window's place on top.
TEST_F(WindowTest, TopWindowIsDrawnBrighter) {
  Window* back = new Window("back");
  Window* front = new Window("front");
  // Takes the colour of the first Line primitive. The -1 channels mean none was found, and they
  // can never equal a colour that colorOf gives for 0..1 input.
  auto outlineColor = [this](Window* w) {
    for (const auto& p : drawnBy(w))
      if (p.kind == PrimitiveKind::Line) return colorOf(p.vertices[0]);
    return Rgba{-1, -1, -1, -1};
  };
  auto captionColor = [this](Window* w) {
    const std::vector<Fill> quads = fillsBy(w);
    return quads.size() > 2 ? quads[2].color : Rgba{-1, -1, -1, -1};  // after the two panel fills
  };
  EXPECT_EQ(outlineColor(front), (Rgba{220, 234, 235, 255}));
  EXPECT_EQ(outlineColor(back), (Rgba{129, 135, 146, 255}));
  // Glyph quads carry the caption colour with alpha scaled by the font.
  Rgba top = captionColor(front);
  Rgba other = captionColor(back);
  // Alpha is forced to 255, so only the RGB of the glyph quads is compared.
  EXPECT_EQ((Rgba{top.r, top.g, top.b, 255}), (Rgba{219, 225, 236, 255}));
  EXPECT_EQ((Rgba{other.r, other.g, other.b, 255}), (Rgba{169, 175, 186, 255}));
}

TEST_F(WindowTest, ResizableWindowDrawsGripAcrossTheCorner) {
  Window* w = new Window("w");
  w->resizable = true;
  bool found = false;
  // Picks out the lines in the grip colour and checks that each runs diagonally from (190, 160) to
  // (200, 150), across the last 10 pixels at the window's 200,160 corner.
  for (const auto& p : drawnBy(w)) {
    if (p.kind != PrimitiveKind::Line || !(colorOf(p.vertices[0]) == Rgba{150, 164, 165, 255})) continue;
    found = true;
    EXPECT_FLOAT_EQ(p.vertices[0].x, 190.0f);
    EXPECT_FLOAT_EQ(topY(p.vertices[0]), 160.0f);
    EXPECT_FLOAT_EQ(p.vertices[1].x, 200.0f);
    EXPECT_FLOAT_EQ(topY(p.vertices[1]), 150.0f);
  }
  // Fails when no line in the grip colour was drawn at all.
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace widget_tests
