// The label font: 256 glyph objects in character-code order from code 28,
// raised glyphs for printable ASCII inside the 0.8 mm cell, stored turned by
// half a turn so that the viewer's own half turn makes them read upright.

#include <cstring>

#include "asset_fixture.h"
#include "models/ModelLibrary.h"
#include "models/XGLModel.h"

using namespace asset_test;

namespace {

const int kObjects = 256;

const XGLMesh* meshOf(const XGLModel& font, int object) {
  const int ref = font.Objects.get(static_cast<uint32_t>(object))->MeshRef;
  for (const XGLMesh* m : font.Meshes)
    if (m->Id == ref) return m;
  return nullptr;
}

const XGLMesh* glyphOf(const XGLModel& font, unsigned char c) {
  return meshOf(font, (c + 256 - 28) % 256);
}

double side(double ax, double ay, double bx, double by, double px, double py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Whether the glyph's raised top covers the point (u, v) of the upright
// design (u to the right from the cell's left edge, v up from the baseline).
bool inkAt(const XGLMesh& glyph, double u, double v) {
  const double x = 0.8 - u, y = -v;  // where the half-turned file stores it
  for (const XGLFace* f : glyph.Faces) {
    const XGLVector* p[3];
    bool top = true;
    for (int k = 0; k < 3; ++k) {
      p[k] = glyph.Points.get(static_cast<uint32_t>(f->PointRef[k]));
      top = top && glyph.Normals.get(static_cast<uint32_t>(f->NormalRef[k]))->Z > 0.5;
    }
    if (!top) continue;
    const double s0 = side(p[0]->X, p[0]->Y, p[1]->X, p[1]->Y, x, y);
    const double s1 = side(p[1]->X, p[1]->Y, p[2]->X, p[2]->Y, x, y);
    const double s2 = side(p[2]->X, p[2]->Y, p[0]->X, p[0]->Y, x, y);
    if (s0 >= 0 && s1 >= 0 && s2 >= 0) return true;
  }
  return false;
}

class FontAssetTest : public AssetTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(font_.load("font", folders()));
    ASSERT_EQ(font_.Objects.count(), static_cast<uint32_t>(kObjects));
  }
  XGLModel font_;
};

TEST_F(FontAssetTest, PrintableCharactersHaveGlyphsAndOthersAreEmpty) {
  for (int k = 0; k < kObjects; ++k) {
    const int code = (k + 28) % 256;
    SCOPED_TRACE("object " + std::to_string(k) + ", code " + std::to_string(code));
    const XGLMesh* mesh = meshOf(font_, k);
    ASSERT_NE(mesh, nullptr);
    if (code > 32 && code < 127)
      EXPECT_GT(mesh->Faces.count(), 0u);
    else
      EXPECT_EQ(mesh->Faces.count(), 0u);
  }
}

TEST_F(FontAssetTest, GlyphsStayInsideTheirCellAndAreRaised) {
  for (int code = 33; code < 127; ++code) {
    SCOPED_TRACE(std::string("glyph ") + static_cast<char>(code));
    const XGLMesh* glyph = glyphOf(font_, static_cast<unsigned char>(code));
    ASSERT_NE(glyph, nullptr);
    double top = 0;
    for (const XGLVector* p : glyph->Points) {
      EXPECT_GE(p->X, 0.0);
      EXPECT_LE(p->X, 0.8);
      // Capitals reach 0.98 above the baseline, descenders 0.28 below it.
      EXPECT_GE(p->Y, -0.98 - 1e-9);
      EXPECT_LE(p->Y, 0.28 + 1e-9);
      EXPECT_GE(p->Z, 0.0);
      top = std::max(top, p->Z);
    }
    EXPECT_GT(top, 0.0);
  }
}

TEST_F(FontAssetTest, GlyphsAreStoredTurnedByHalfATurn) {
  // Sample points of the upright design, inside or outside the ink.
  const struct {
    char c;
    double u, v;
    bool ink;
  } kCases[] = {
      {'L', 0.16, 0.9, true},   // top of the upright stroke, on the left
      {'L', 0.64, 0.9, false},  // nothing at the top right
      {'L', 0.64, 0.07, true},  // the foot runs right along the baseline
      {'T', 0.16, 0.9, true},   // the bar is at the top
      {'T', 0.16, 0.07, false},
      {'7', 0.64, 0.9, true},
      {'7', 0.16, 0.07, false},
      {'_', 0.4, -0.07, true},  // below the baseline
      {'_', 0.4, 0.07, false},
      {'p', 0.16, -0.2, true},  // descender on the left
      {'q', 0.64, -0.2, true},  // descender on the right
      {'q', 0.16, -0.2, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string("glyph ") + c.c + " at " + std::to_string(c.u) + ", " + std::to_string(c.v));
    const XGLMesh* glyph = glyphOf(font_, static_cast<unsigned char>(c.c));
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(inkAt(*glyph, c.u, c.v), c.ink);
  }
}

TEST_F(FontAssetTest, LibraryReadsTheFontFromTheAssetFolders) {
  ModelLibrary library(folders());
  ASSERT_NE(library.Font, nullptr);
  EXPECT_EQ(library.Font->Objects.count(), static_cast<uint32_t>(kObjects));
}

TEST_F(FontAssetTest, EveryLabelTextOfTheModelsHasGlyphs) {
  for (const std::string& name : modelNames()) {
    if (name == "font") continue;
    SCOPED_TRACE(name);
    XGLModel model;
    ASSERT_TRUE(model.load(name.c_str(), folders()));
    for (const XGLText* text : model.Texts) {
      EXPECT_GT(text->Size[0], 0.2);
      if (std::strcmp(text->Text, "NAME") == 0 || std::strcmp(text->Text, "VALUE") == 0) continue;
      for (const char* c = text->Text; *c; ++c) {
        const XGLMesh* glyph = glyphOf(font_, static_cast<unsigned char>(*c));
        ASSERT_NE(glyph, nullptr);
        EXPECT_GT(glyph->Faces.count(), 0u) << "no glyph for '" << *c << "'";
      }
    }
  }
}

}  // namespace
