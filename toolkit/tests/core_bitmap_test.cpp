// Bitmap: colour key, texture target choice, stock icons, drawing.
#include <cstdint>
#include <ostream>
#include <string>

#include "core_fixture.h"

using core_test::drawnInPixels;
using core_test::ScreenTest;

namespace {

const unsigned int kRectangle = 0x84F5;

class BitmapTest : public ScreenTest {
 protected:
  // The RGBA texels of a bitmap's level 0.
  std::vector<unsigned char> texels(Bitmap& b) {
    std::vector<unsigned char> out(static_cast<size_t>(b.width) * b.height * 4);
    b.bind();
    glGetTexImage(b.target, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    b.unbind();
    return out;
  }
};

struct KeyCase {
  unsigned char b, g, r;
  unsigned char out[4];
};

TEST_F(BitmapTest, ColourKeyTurnsTheMagentaFamilyIntoTranslucentBlack) {
  const KeyCase cases[] = {
      {255, 0, 250, {0, 0, 0, 0}},        {0, 0, 0, {0, 0, 0, 255}},
      {128, 10, 120, {0, 0, 0, 127}},     {255, 0, 200, {200, 0, 255, 255}},
      {100, 20, 100, {100, 20, 100, 255}}, {10, 200, 30, {30, 200, 10, 255}},
  };
  const int n = sizeof(cases) / sizeof(cases[0]);
  std::vector<char> pixels(8 * 8 * 3, 0);  // 8 x 8 keeps the 2D target
  for (int i = 0; i < n; ++i) {
    pixels[i * 3] = static_cast<char>(cases[i].b);
    pixels[i * 3 + 1] = static_cast<char>(cases[i].g);
    pixels[i * 3 + 2] = static_cast<char>(cases[i].r);
  }
  Bitmap bitmap(pixels.data(), 8, 8);
  ASSERT_TRUE(bitmap.loaded);
  ASSERT_EQ(bitmap.target, static_cast<unsigned int>(GL_TEXTURE_2D));
  const auto t = texels(bitmap);
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(t[i * 4 + k], cases[i].out[k]) << "case " << i << " byte " << k;
}

struct TargetCase {
  unsigned int w, h, target;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.w << "x" << c.h; }

class BitmapTarget : public BitmapTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(BitmapTarget, SquarePowersOfTwoUpTo1024UseThe2DTarget) {
  const TargetCase& c = GetParam();
  std::vector<char> pixels(static_cast<size_t>(c.w) * c.h * 3, 0x40);
  Bitmap bitmap(pixels.data(), c.w, c.h);
  EXPECT_TRUE(bitmap.loaded);
  EXPECT_EQ(bitmap.width, c.w);
  EXPECT_EQ(bitmap.height, c.h);
  EXPECT_EQ(bitmap.target, c.target);
  const auto t = texels(bitmap);
  EXPECT_EQ(t[0], 0x40);
  EXPECT_EQ(t.back(), 255);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_FALSE(glIsEnabled(kRectangle));
}

INSTANTIATE_TEST_SUITE_P(Bitmap, BitmapTarget,
                         ::testing::Values(TargetCase{1, 1, GL_TEXTURE_2D}, TargetCase{16, 16, GL_TEXTURE_2D},
                                           TargetCase{1024, 1024, GL_TEXTURE_2D}, TargetCase{2048, 2048, kRectangle},
                                           TargetCase{16, 32, kRectangle}, TargetCase{20, 20, kRectangle},
                                           TargetCase{3, 1, kRectangle}),
                         [](const ::testing::TestParamInfo<TargetCase>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

TEST_F(BitmapTest, StockIconsAreKeyedSixteenSquarePictures) {
  for (intptr_t index = -1; index >= -6; --index) {
    Bitmap icon(reinterpret_cast<const char*>(index));
    ASSERT_TRUE(icon.loaded) << index;
    EXPECT_EQ(icon.width, 16u);
    EXPECT_EQ(icon.height, 16u);
    EXPECT_EQ(icon.target, static_cast<unsigned int>(GL_TEXTURE_2D));
    const auto t = texels(icon);
    int transparent = 0, black = 0, coloured = 0;
    for (int p = 0; p < 256; ++p) {
      const unsigned char* px = &t[p * 4];
      if (px[3] == 0) ++transparent;
      else if (px[0] == 0 && px[1] == 0 && px[2] == 0 && px[3] == 255) ++black;
      else if (px[3] == 255) ++coloured;
    }
    EXPECT_GT(transparent, 0) << "magenta background in icon " << index;
    EXPECT_GT(black, 16) << "black outline in icon " << index;
    EXPECT_GT(coloured, 16) << "a picture inside icon " << index;
  }
}

TEST_F(BitmapTest, OtherValuesGiveAnEmptyBitmapThatDrawsHarmlessly) {
  std::vector<char> pixels(12, 0);
  Bitmap notStock(reinterpret_cast<const char*>(static_cast<intptr_t>(-7)));
  Bitmap null(nullptr);
  Bitmap nullSized(nullptr, 4, 4);
  Bitmap zeroSized(pixels.data(), 0, 4);
  Bitmap stockSized(reinterpret_cast<const char*>(static_cast<intptr_t>(-2)), 64, 64);
  for (Bitmap* b : {&notStock, &null, &nullSized, &zeroSized, &stockSized}) {
    EXPECT_FALSE(b->loaded);
    EXPECT_EQ(b->texture, 0u);
    EXPECT_EQ(b->width, 0u);
    b->draw(0, 0);
    b->unload();
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(BitmapTest, DrawCoversItsNaturalSizeAndLeavesWhiteAndNoTexture) {
  Bitmap icon(reinterpret_cast<const char*>(static_cast<intptr_t>(-5)));
  glEnable(GL_TEXTURE_2D);
  setColor(10, 20, 30, 40);
  auto prims = drawnInPixels([&] { icon.draw(30, 40); });
  const auto rects = core_test::rectsOf(prims);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_NEAR(rects[0].x1, 30, 1e-3);
  EXPECT_NEAR(rects[0].y1, 40, 1e-3);
  EXPECT_NEAR(rects[0].x2, 46, 1e-3);
  EXPECT_NEAR(rects[0].y2, 56, 1e-3);
  for (const auto& p : prims)
    for (const auto& v : p.vertices) {
      EXPECT_FLOAT_EQ(v.r, 1.0f);
      EXPECT_FLOAT_EQ(v.a, 1.0f);
    }
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_FLOAT_EQ(colour[0], 1.0f);
  EXPECT_FLOAT_EQ(colour[3], 1.0f);
  GLint bound = -1;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(bound, 0);
  glDisable(GL_TEXTURE_2D);
}

TEST_F(BitmapTest, RectangleBitmapsDrawWithTexelCoordinatesAndDisableTheTarget) {
  std::vector<char> pixels(20 * 10 * 3, 0x7F);
  Bitmap picture(pixels.data(), 20, 10);
  ASSERT_EQ(picture.target, kRectangle);
  picture.draw(0, 0, 39, 19);
  EXPECT_FALSE(glIsEnabled(kRectangle));
  GLint bound = -1;
  glGetIntegerv(0x84F6 /* rectangle binding */, &bound);
  EXPECT_EQ(bound, 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(BitmapTest, UnloadReleasesTheTexture) {
  Bitmap icon(reinterpret_cast<const char*>(static_cast<intptr_t>(-1)));
  const unsigned int name = icon.texture;
  ASSERT_TRUE(glIsTexture(name));
  icon.unload();
  EXPECT_FALSE(icon.loaded);
  EXPECT_EQ(icon.texture, 0u);
  EXPECT_FALSE(glIsTexture(name));
  icon.unload();  // twice is harmless
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
