// Looks of the built-in font and the stock icons, against a stored picture.
#include <cstdint>

#include "core_fixture.h"
#include "testing/Image.h"

namespace {

// Draws every glyph and the six icons, enlarged, on a panel-coloured ground.
class Specimen : public Control {
 public:
  // The specimen spans (0,0)-(559,263) in inclusive corners. Six bitmaps are built from the values
  // -1 through -6 cast to pointers, and the destructor deletes them.
  explicit Specimen(Control* parent) : Control(parent) {
    place(0, 0, kWidth - 1, kHeight - 1);
    for (int i = 0; i < 6; ++i) icons[i] = new Bitmap(reinterpret_cast<const char*>(static_cast<intptr_t>(-1 - i)));
  }
  ~Specimen() override {
    for (Bitmap* b : icons) delete b;
  }
  // Text is drawn at double scale, so the 18-unit line step becomes 36 pixels on screen. The six
  // icons are 64-pixel squares placed 72 apart, starting at (8,192).
  void render() override {
    setColor(100, 114, 115, 255);
    fillRect(0, 0, kWidth - 1, kHeight - 1);
    const char* lines[] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", "0123456789 !\"#$%&'()*+,-./",
                           ":;<=>?@[\\]^_`{|}~\x7f", "Cancel OK Open Quit  File Settings"};
    glPushMatrix();
    glScalef(2, 2, 1);
    setColor(255, 255, 255, 255);
    for (int i = 0; i < 5; ++i) drawText(4, 2 + 18 * i, lines[i], -1);
    glPopMatrix();
    for (int i = 0; i < 6; ++i) icons[i]->draw(8 + 72 * i, 192, 8 + 72 * i + 64, 192 + 64);
    Control::render();
  }
  static constexpr int kWidth = 560;
  static constexpr int kHeight = 264;
  Bitmap* icons[6];
};

class Screenshot : public core_test::ScreenTest {};

TEST_F(Screenshot, FontAndIconsLookAsStored) {
  // The frame is cleared to black first, so any pixel the specimen fails to paint shows up as a
  // difference.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  new Specimen(screen);
  renderZintu(0, 0, 0.0f);
  const testing_support::RgbImage image =
      testing_support::grabFramebuffer(0, kHeight - Specimen::kHeight, Specimen::kWidth, Specimen::kHeight);
  const testing_support::CompareResult r =
      testing_support::matchReference(image, "toolkit/tests/reference/core_font_icons.png", 24, 0.01);
  EXPECT_TRUE(r.same) << r.message << " bad fraction " << r.badFraction;
}

}  // namespace
