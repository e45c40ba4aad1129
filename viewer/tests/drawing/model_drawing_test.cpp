// The model library and model drawing: lookup, missing models, the font's
// glyph lists, labels with NAME/VALUE, display lists per render mode, and
// references that cannot be resolved.

#include <sys/stat.h>

#include "model_library_fixture.h"
#include "drawing/ModelDrawing.h"
#include "models/ModelLibrary.h"
#include "models/XGLModel.h"
#include "drawing/DrawContext.h"
#include "scene/GlSink.h"
#include "scene/RenderCache.h"

using namespace model_test;
using testing_support::captureFeedback;
using testing_support::countKind;

namespace {

const double kRed[3] = {1, 0, 0};
const double kBlue[3] = {0, 0, 1};

class ModelLibraryTest : public ModelTest {};

// One glyph as drawn: where its origin landed and which font object it was.
struct Glyph {
  double x, y;
  int object;
};

// Reads back each glyph of the test font as the code below decodes it: only three-vertex polygons
// count, vertex 0 is taken as the origin and vertex 2 as the tip, and the object number is
// recovered from their height. For example, a drop of 0.0038 scene units at size 1 becomes 0.38,
// then 38 hundredths, then object 37. Any other primitive, such as a model body, is ignored.
std::vector<Glyph> glyphs(const Projection& proj, const std::vector<FeedbackPrimitive>& prims, double size = 1) {
  std::vector<Glyph> out;
  for (const auto& p : prims) {
    if (p.kind != PrimitiveKind::Polygon || p.vertices.size() != 3) continue;
    const Point origin = proj.scene(p.vertices[0]);
    const Point tip = proj.scene(p.vertices[2]);
    // The half turn puts the tip below the origin.
    const double height = (origin.y - tip.y) * 100 / size;
    // Rounding before subtracting one absorbs the error left by feedback coordinates. Labels drawn
    // larger than the size passed here read back as a larger object number; they are not scaled
    // down.
    out.push_back({origin.x, origin.y, static_cast<int>(std::lround(height / 0.01)) - 1});
  }
  return out;
}

// Each case is worked as (code - 28) mod 256. For example, 0x01 gives -27, which wraps to 229, and
// 0xff gives 227 whether or not char is signed.
TEST(GlyphSlot, CharacterCodeMinus28Modulo256) {
  EXPECT_EQ(glyphSlot(' '), 4);
  EXPECT_EQ(glyphSlot('0'), 20);
  EXPECT_EQ(glyphSlot('A'), 37);
  EXPECT_EQ(glyphSlot('\x1c'), 0);
  EXPECT_EQ(glyphSlot('\x01'), 229);
  EXPECT_EQ(glyphSlot('\x1b'), 255);
  EXPECT_EQ(glyphSlot(static_cast<char>(0xff)), 227);
}

// NAME and VALUE are replaced by the element's name and value, and "Name" differs in case, so it
// is drawn literally. Each label sits at y = 1 to 4 in scene units, from its model y of 100 to
// 400.
TEST_F(ModelLibraryTest, LabelsPlaceGlyphsAndSubstituteNameAndValue) {
  ASSERT_TRUE(write("font.xgl", testFont(100)));
  ASSERT_TRUE(write("LBL.xgl", "<WORLD>" + label("NAME", 1, "0,100,0") + label("VALUE", 1, "0,200,0") +
                                   label("Name", 1, "0,300,0") + label("VALUE", 2, "0,400,0") + "</WORLD>"));
  ModelLibrary library(folders());
  ASSERT_NE(library.Font, nullptr);
  Projection proj(0.2, 1);
  const auto prims = captureFeedback([&] { drawLibraryModel(library, "LBL", "A0", "1 k"); });
  const auto g = glyphs(proj, prims);
  struct Expected {
    double y;
    int object;
    double step;
  };
  // "A0", "1 k", "Name" as written, "1 k" at size 2 (its heights read doubled).
  const Expected expected[] = {{1, 37, 0.008}, {1, 20, 0.008}, {2, 21, 0.008}, {2, 4, 0.008},  {2, 79, 0.008},
                               {3, 50, 0.008}, {3, 69, 0.008}, {3, 81, 0.008}, {3, 73, 0.008}, {4, 43, 0.016},
                               {4, 9, 0.016},  {4, 159, 0.016}};
  // Twelve glyphs: two from "A0", three from "1 k", four from "Name" and three from "1 k" again.
  ASSERT_EQ(g.size(), sizeof expected / sizeof expected[0]);
  int index = 0;
  double lastY = -1;
  for (size_t i = 0; i < g.size(); ++i) {
    // The glyph index restarts on each new label line, because x advances by one step per glyph
    // from the label's origin: 0.008 at size 1 and 0.016 at size 2.
    if (expected[i].y != lastY) index = 0;
    lastY = expected[i].y;
    ++index;
    SCOPED_TRACE(i);
    EXPECT_NEAR(g[i].x, expected[i].step * index, 1e-6);
    EXPECT_NEAR(g[i].y, expected[i].y, 1e-6);
    EXPECT_EQ(g[i].object, expected[i].object);
  }
  // Glyphs without a material take the label's colour.
  for (const auto& p : prims)
    for (const auto& v : p.vertices) {
      // Every vertex, whether from the label or its glyphs, is expected to come out green, with no
      // red in any of them.
      EXPECT_NEAR(v.g, 1, 1e-3);
      EXPECT_NEAR(v.r, 0, 1e-3);
    }
}

// Because slots wrap at 256, objects past 255 can never be reached. The two characters tried map
// to the highest slots the code can produce.
TEST_F(ModelLibraryTest, FontBeyond256ObjectsFillsOnlyTheSlotsThatExist) {
  ASSERT_TRUE(write("font.xgl", testFont(300)));
  ASSERT_TRUE(write("LBL.xgl", "<WORLD>" + label("NAME") + "</WORLD>"));
  ModelLibrary library(folders());
  ASSERT_NE(library.Font, nullptr);
  EXPECT_EQ(library.Font->Objects.count(), 300u);
  Projection proj(0.2, 1);
  // The element name is the raw bytes 0x1b and 0x01, which map to slots 255 and 229.
  const auto g = glyphs(proj, captureFeedback([&] { drawLibraryModel(library, "LBL", "\x1b\x01", ""); }));
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].object, 255);
  EXPECT_EQ(g[1].object, 229);
}

TEST_F(ModelLibraryTest, WithoutAFontFileLabelsShowNoGlyphs) {
  ASSERT_TRUE(write("LBL.xgl", "<WORLD>" + triangleMesh(0, 10, 10, kRed) + object(0) + label("NAME") + "</WORLD>"));
  ModelLibrary library(folders());
  EXPECT_EQ(library.Font, nullptr);
  Projection proj(1, 1);
  // When no font is loaded, NAME adds no primitive, so only the body's one triangle is captured.
  EXPECT_EQ(captureFeedback([&] { drawLibraryModel(library, "LBL", "R1", ""); }).size(), 1u) << "the body only";
}

TEST_F(ModelLibraryTest, SlashIsReadAsUnderscoreAndModelsAreShared) {
  ASSERT_TRUE(write("DIL_14.xgl", "<WORLD>" + triangleMesh(0, 10, 10, kRed) + object(0) + "</WORLD>"));
  ModelLibrary library(folders());
  Projection proj(1, 1);
  // Both spellings resolve to the same file, and the second draw reuses the model already loaded
  // instead of loading it again.
  EXPECT_EQ(captureFeedback([&] { drawLibraryModel(library, "DIL/14", "IC1", "x"); }).size(), 1u);
  EXPECT_EQ(captureFeedback([&] { drawLibraryModel(library, "DIL_14", "IC2", "y"); }).size(), 1u);
  EXPECT_EQ(library.Models.count(), 1u);
  EXPECT_STREQ(library.Models.get(0)->Name, "DIL_14");
  // Another letter case is another name; its file is missing.
  EXPECT_TRUE(captureFeedback([&] { drawLibraryModel(library, "dil/14", "IC3", "z"); }).empty());
  EXPECT_TRUE(library.failed("dil_14"));
  EXPECT_EQ(library.Models.count(), 1u);
}

TEST_F(ModelLibraryTest, MissingModelsShowTheUnknownModelWithoutElementTexts) {
  ASSERT_TRUE(write("font.xgl", testFont(60)));
  ASSERT_TRUE(write("unknown.xgl", "<WORLD>" + triangleMesh(0, 10, 10, kBlue) + object(0) + label("NAME") +
                                       label("VALUE") + label("K") + "</WORLD>"));
  // A folder named like a model file is no model either.
  ASSERT_EQ(mkdir(file("FOLDER.xgl").c_str(), 0700), 0);
  ModelLibrary library(folders());
  Projection proj(1, 1);
  // Each missing name is drawn three times. Every round must give the same fallback, whether or
  // not the model was already marked as failed.
  for (const char* name : {"GONE", "FOLDER"})
    for (int round = 0; round < 3; ++round) {
      const auto prims = captureFeedback([&] { drawLibraryModel(library, name, "R1", "10k"); });
      // From the first draw on: the body and the literal label K; NAME and
      // VALUE show nothing.
      ASSERT_EQ(prims.size(), 2u) << name << " round " << round;
      // A blue first vertex shows that the body comes from the unknown model and not from any
      // other mesh.
      EXPECT_NEAR(prims[0].vertices[0].b, 1, 1e-3);
    }
  // Two names failed, and only the unknown model was loaded, once, then shared by both names.
  EXPECT_EQ(library.Failed.count(), 2u);
  EXPECT_EQ(library.Models.count(), 1u);
}

TEST_F(ModelLibraryTest, WithoutTheUnknownModelNothingIsDrawnAndNothingRetried) {
  ModelLibrary library(folders());
  Projection proj(1, 1);
  for (int round = 0; round < 3; ++round)
    EXPECT_TRUE(captureFeedback([&] { drawLibraryModel(library, "GONE", "R1", "10k"); }).empty());
  // Without an unknown model there is nothing to fall back to. Both failures are remembered, so
  // later draws return empty without loading anything.
  EXPECT_EQ(library.Failed.count(), 2u);  // GONE and unknown, once each
  EXPECT_TRUE(library.failed("unknown"));
  // A file that appears later is not looked at again.
  ASSERT_TRUE(write("GONE.xgl", "<WORLD>" + triangleMesh(0, 10, 10, kRed) + object(0) + "</WORLD>"));
  // The file now exists, but the name stays in the failed list and the draw is still empty.
  EXPECT_TRUE(captureFeedback([&] { drawLibraryModel(library, "GONE", "R1", "10k"); }).empty());
}

TEST_F(ModelLibraryTest, ModelListFollowsTheRenderModeWhileGlyphsKeepTheirs) {
  ASSERT_TRUE(write("font.xgl", testFont(40)));
  ASSERT_TRUE(write("M.xgl", "<WORLD>" + triangleMesh(0, 10, 10, kRed) + object(0) + label("A") + "</WORLD>"));
  ModelLibrary library(folders());
  RenderCache cache;
  GlSink sink;
  const DrawContext context(sink, renderSettings, &cache);
  Projection proj(1, 1);
  auto draw = [&] { drawLibraryModel(context, library, "M", "", ""); };
  // Under feedback capture nothing is compiled, so this pass draws directly and is the reference
  // for the replay at 729.
  const auto shaded = captureFeedback(draw);
  EXPECT_EQ(countKind(shaded, PrimitiveKind::Polygon), 2);
  EXPECT_EQ(cache.listCount(), 0u) << "feedback mode compiles no list";

  // The first draw outside feedback compiles two lists: one for the model, and one for the glyph,
  // keyed by the font and the glyph's slot.
  draw();
  XGLModel* model = library.find("M");
  ASSERT_NE(model, nullptr);
  const CachedList* geometry = cache.find(model, RenderPart::Model);
  const CachedList* glyph = cache.find(library.Font, RenderPart::Glyph, glyphSlot('A'));
  ASSERT_NE(geometry, nullptr);
  ASSERT_NE(glyph, nullptr);
  // Both ids are saved here so the next draws can show that the same lists are reused and not
  // rebuilt.
  const unsigned int list = geometry->id, glyphList = glyph->id;
  EXPECT_TRUE(glIsList(list));
  EXPECT_TRUE(glIsList(glyphList));
  EXPECT_EQ(geometry->mode, 4);
  draw();
  EXPECT_EQ(geometry->id, list);
  const auto replayed = captureFeedback(draw);
  ASSERT_EQ(replayed.size(), shaded.size()) << "the lists draw what was drawn directly";
  for (size_t i = 0; i < shaded.size(); ++i) EXPECT_EQ(replayed[i].vertices.size(), shaded[i].vertices.size());

  // A change of render mode rebuilds only the model's list, which is tied to a mode. The glyph
  // list is kept as it was first compiled.
  renderSettings.applyRenderMode(1);
  draw();
  EXPECT_EQ(geometry->mode, 1);
  // The condition fails only when the list was replaced and the old id is still alive.
  EXPECT_FALSE(list != geometry->id && glIsList(list)) << "a rebuilt list releases the old one";
  EXPECT_EQ(glyph->id, glyphList);
  const auto wire = captureFeedback(draw);
  // In mode 1 the triangle is drawn as three edges and the glyph stays one polygon. Every vertex
  // is then black.
  EXPECT_EQ(countKind(wire, PrimitiveKind::Line), 3);     // the model's triangle as edges
  EXPECT_EQ(countKind(wire, PrimitiveKind::Polygon), 1);  // the glyph as first drawn
  for (const auto& p : wire)
    for (const auto& v : p.vertices) EXPECT_EQ(v.r + v.g + v.b, 0);
}

TEST_F(ModelLibraryTest, DroppedRenderCacheDeletesItsLists) {
  ASSERT_TRUE(write("font.xgl", testFont(40)));
  ASSERT_TRUE(write("M.xgl", "<WORLD>" + triangleMesh(0, 10, 10, kRed) + object(0) + label("A") + "</WORLD>"));
  ModelLibrary library(folders());
  // The cache is created with new so the test can choose when it is destroyed and check the GL
  // lists afterwards.
  auto cache = new RenderCache();
  {
    GlSink sink;
    drawLibraryModel(DrawContext(sink, renderSettings, cache), library, "M", "", "");
  }
  const CachedList* geometry = cache->find(library.find("M"), RenderPart::Model);
  const CachedList* glyph = cache->find(library.Font, RenderPart::Glyph, glyphSlot('A'));
  ASSERT_TRUE(geometry && glyph);
  const unsigned int lists[] = {geometry->id, glyph->id};
  for (unsigned int id : lists) ASSERT_TRUE(glIsList(id));
  EXPECT_EQ(cache->listCount(), 2u);
  delete cache;
  // Destroying the cache must free both lists that it compiled.
  for (unsigned int id : lists) EXPECT_FALSE(glIsList(id));
}

// A mesh whose faces name points, normals and materials that partly do not exist.
const char kBrokenRefs[] =
    "<WORLD><MESH ID=\"0\">"
    "<P ID=\"0\">0,0,0</P><P ID=\"1\">10,0,0</P><P ID=\"2\">0,10,0</P><P ID=\"7\">5,5,0</P>"
    "<N ID=\"0\">0,0,1</N><N ID=\"1\">0,0,1</N>"
    "<MAT ID=\"3\"><DIFF>1,0,0</DIFF></MAT>"
    // drawn: all corners resolve
    "<F><FV1><PREF>0</PREF></FV1><FV2><PREF>1</PREF></FV2><FV3><PREF>2</PREF></FV3><MATREF>3</MATREF></F>"
    // skipped: a point index past the list
    "<F><FV1><PREF>0</PREF></FV1><FV2><PREF>1</PREF></FV2><FV3><PREF>5</PREF></FV3></F>"
    // skipped: a negative point index
    "<F><FV1><PREF>-1</PREF></FV1><FV2><PREF>1</PREF></FV2><FV3><PREF>2</PREF></FV3></F>"
    // skipped: the point at index 3 carries id 7
    "<F><FV1><PREF>0</PREF></FV1><FV2><PREF>1</PREF></FV2><FV3><PREF>3</PREF></FV3></F>"
    // drawn with face normals: a normal index past the list; unknown material keeps the colour
    "<F><FV1><PREF>0</PREF><NREF>0</NREF></FV1><FV2><PREF>1</PREF><NREF>1</NREF></FV2>"
    "<FV3><PREF>2</PREF><NREF>9</NREF></FV3><MATREF>4</MATREF></F>"
    "</MESH>"
    "<MESH ID=\"1\"><P ID=\"0\">0,0,0</P><P ID=\"1\">1,0,0</P><P ID=\"2\">0,1,0</P>"
    "<F><FV1><PREF>0</PREF></FV1><FV2><PREF>1</PREF></FV2><FV3><PREF>2</PREF></FV3></F></MESH>"
    "<MESH ID=\"1\"><P ID=\"0\">0,0,0</P><P ID=\"1\">2,0,0</P><P ID=\"2\">0,2,0</P>"
    "<F><FV1><PREF>0</PREF></FV1><FV2><PREF>1</PREF></FV2><FV3><PREF>2</PREF></FV3></F></MESH>"
    "</WORLD>";

// Corners are looked up by point id, not by position, so PREF 3 fails even though a fourth point
// exists. Only the first face and the fifth face are drawn.
TEST_F(ModelLibraryTest, UnresolvableCornersSkipTheirFace) {
  ASSERT_TRUE(write("M.xgl", kBrokenRefs));
  XGLModel model;
  ASSERT_TRUE(model.load("M", folders()));
  ASSERT_EQ(model.Meshes.count(), 3u);
  Projection proj(1, 1);
  // No objects yet: add them as the reader would have.
  XGLObject* first = new XGLObject();
  first->MeshRef = 0;
  model.Objects.append(first);
  const auto prims = captureFeedback([&] {
    glColor4d(0, 0, 1, 1);
    drawModelObject(model, 0);
  });
  ASSERT_EQ(prims.size(), 2u);
  EXPECT_NEAR(prims[0].vertices[0].r, 1, 1e-3);
  // Face 1's material set red. Material 4 does not exist, so face 5 keeps that red and does not
  // fall back to the blue set before drawing.
  EXPECT_NEAR(prims[1].vertices[0].r, 1, 1e-3) << "an unknown material keeps the colour in force";

  XGLObject* shared = new XGLObject();
  shared->MeshRef = 1;
  model.Objects.append(shared);
  XGLObject* none = new XGLObject();
  none->MeshRef = 5;
  model.Objects.append(none);
  // An object draws every mesh whose id matches its reference, so both meshes with id 1 are drawn.
  EXPECT_EQ(captureFeedback([&] { drawModelObject(model, 1); }).size(), 2u) << "both meshes with id 1";
  // Object 2 names mesh 5, which does not exist. Indices 3 and -1 are outside the object list. All
  // three draw nothing.
  EXPECT_TRUE(captureFeedback([&] { drawModelObject(model, 2); }).empty());
  EXPECT_TRUE(captureFeedback([&] { drawModelObject(model, 3); }).empty());
  EXPECT_TRUE(captureFeedback([&] { drawModelObject(model, -1); }).empty());
}

TEST_F(ModelLibraryTest, ObjectPositionMovesItsMesh) {
  ASSERT_TRUE(write("M.xgl", "<WORLD>" + triangleMesh(0, 10, 10, kRed) + object(0, 0, 0, 50) +
                                 object(0, 0, 50, 0) + "</WORLD>"));
  ModelLibrary library(folders());
  Projection proj(1, 1);
  // Each object is placed by its own offset: 50 model units in z for the first and in y for the
  // second. Both offsets scale to 0.5 in scene units.
  const auto prims = captureFeedback([&] { drawLibraryModel(library, "M", "", ""); });
  ASSERT_EQ(prims.size(), 2u);
  const Point lifted = proj.scene(prims[0].vertices[0]);
  const Point moved = proj.scene(prims[1].vertices[0]);
  EXPECT_NEAR(lifted.z, 0.5, 1e-5);
  EXPECT_NEAR(lifted.y, 0, 1e-5);
  EXPECT_NEAR(moved.y, 0.5, 1e-5);
  EXPECT_NEAR(moved.z, 0, 1e-5);
  const Point tip = proj.scene(prims[0].vertices[2]);
  // Ten model units map to 0.1 scene units here, which is a scale of 1/100.
  EXPECT_NEAR(tip.y, 0.1, 1e-5);  // 10 model units
}

}  // namespace
