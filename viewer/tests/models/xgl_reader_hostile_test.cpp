// Hostile model files: values without an owner or with too few parts are
// skipped, broken documents stop the reading cleanly and keep what was read.
#include <memory>
#include <string>
#include <vector>

#include "xgl_reader_fixture.h"

namespace {

XGLModel* loadCorpus(const char* file) {
  XGLModel* model = new XGLModel();
  const std::string name = xglCorpus(file);
  EXPECT_TRUE(model->load(name.c_str())) << file;
  EXPECT_EQ(model->Parser, nullptr);
  return model;
}

TEST(XglReaderHostile, AttributeLessElementsAreCreatedWithoutIds) {
  std::unique_ptr<XGLModel> model(loadCorpus("xgl_no_attributes"));
  ASSERT_EQ(model->Meshes.count(), 1u);
  const XGLMesh& mesh = *model->Meshes.get(0);
  EXPECT_EQ(mesh.Id, XGLNoId);
  ASSERT_EQ(mesh.Points.count(), 2u);
  EXPECT_EQ(mesh.Points.get(0)->Id, XGLNoId);
  EXPECT_DOUBLE_EQ(mesh.Points.get(0)->Z, 3.0);
  EXPECT_EQ(mesh.Points.get(1)->Id, 7);
  ASSERT_EQ(mesh.Normals.count(), 1u);
  EXPECT_EQ(mesh.Normals.get(0)->Id, XGLNoId);
  ASSERT_EQ(mesh.Materials.count(), 1u);
  EXPECT_EQ(mesh.Materials.get(0)->Id, XGLNoId);
  EXPECT_DOUBLE_EQ(mesh.Materials.get(0)->Diffuse[1], 0.25);
}

TEST(XglReaderHostile, TriplesWithFewerThanThreePartsAreSkipped) {
  std::unique_ptr<XGLModel> model(loadCorpus("xgl_short_triples"));
  ASSERT_EQ(model->Meshes.count(), 1u);
  const XGLMesh& mesh = *model->Meshes.get(0);
  ASSERT_EQ(mesh.Points.count(), 6u);
  // "1,2", "7", "", ",," and "1,,2" leave the point at the origin.
  for (uint32_t i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(mesh.Points.get(i)->X, 0.0) << i;
    EXPECT_DOUBLE_EQ(mesh.Points.get(i)->Z, 0.0) << i;
  }
  // Parts beyond the third are ignored.
  EXPECT_DOUBLE_EQ(mesh.Points.get(5)->X, 8.0);
  EXPECT_DOUBLE_EQ(mesh.Points.get(5)->Z, 10.0);
  EXPECT_DOUBLE_EQ(mesh.Normals.get(0)->Y, 0.0);
  const XGLMaterial& material = *mesh.Materials.get(0);
  EXPECT_DOUBLE_EQ(material.Ambient[0], 0.2);
  EXPECT_DOUBLE_EQ(material.Diffuse[0], 0.8);
  EXPECT_DOUBLE_EQ(material.Alpha, 1.0);
  EXPECT_EQ(model->Objects.get(0)->MeshRef, 1);
  EXPECT_DOUBLE_EQ(model->Objects.get(0)->Position[0], 0.0);
  const XGLText& text = *model->Texts.get(0);
  EXPECT_DOUBLE_EQ(text.Location[0], 0.0);
  EXPECT_DOUBLE_EQ(text.Rotation[0], 0.0);
  EXPECT_DOUBLE_EQ(text.Size[0], 1.0);
  EXPECT_DOUBLE_EQ(text.Color[0], 1.0);
}

TEST(XglReaderHostile, RecordsBeforeAnyMeshAreSkippedAndThePathStaysBalanced) {
  std::unique_ptr<XGLModel> model(loadCorpus("xgl_orphans"));
  EXPECT_EQ(model->Path.depth(), 0);
  ASSERT_EQ(model->Meshes.count(), 1u);
  const XGLMesh& mesh = *model->Meshes.get(0);
  EXPECT_EQ(mesh.Id, 4);
  ASSERT_EQ(mesh.Points.count(), 1u);
  EXPECT_EQ(mesh.Points.get(0)->Id, 0);
  EXPECT_DOUBLE_EQ(mesh.Points.get(0)->X, 1.0);
  EXPECT_EQ(mesh.Normals.count(), 0u);
  EXPECT_EQ(mesh.Materials.count(), 0u);
  ASSERT_EQ(mesh.Faces.count(), 1u);
  EXPECT_EQ(mesh.Faces.get(0)->PointRef[0], 0);
  EXPECT_EQ(mesh.Faces.get(0)->MaterialRef, XGLNoId);
  ASSERT_EQ(model->Objects.count(), 1u);
  EXPECT_EQ(model->Objects.get(0)->MeshRef, 4);
}

TEST(XglReaderHostile, MalformedDocumentKeepsWhatWasReadBeforeTheError) {
  std::unique_ptr<XGLModel> model(loadCorpus("xgl_malformed"));
  ASSERT_EQ(model->Meshes.count(), 2u);
  EXPECT_EQ(model->Meshes.get(0)->Points.count(), 2u);
  EXPECT_DOUBLE_EQ(model->Meshes.get(0)->Points.get(1)->Z, 6.0);
  ASSERT_EQ(model->Meshes.get(1)->Points.count(), 1u);
  EXPECT_DOUBLE_EQ(model->Meshes.get(1)->Points.get(0)->Y, 8.0);
}

TEST(XglReaderHostile, TruncatedDocumentKeepsItsRecords) {
  std::unique_ptr<XGLModel> model(loadCorpus("xgl_truncated"));
  ASSERT_EQ(model->Meshes.count(), 1u);
  const XGLMesh& mesh = *model->Meshes.get(0);
  EXPECT_EQ(mesh.Points.count(), 2u);
  ASSERT_EQ(mesh.Faces.count(), 1u);
  EXPECT_EQ(mesh.Faces.get(0)->PointRef[0], 0);
  EXPECT_EQ(mesh.Faces.get(0)->NormalRef[0], -1);
}

TEST(XglReaderHostile, EmptyAndBinaryFilesLoadAsEmptyModels) {
  for (const char* file : {"xgl_empty", "xgl_binary"}) {
    std::unique_ptr<XGLModel> model(loadCorpus(file));
    EXPECT_EQ(model->Meshes.count(), 0u) << file;
    EXPECT_EQ(model->Objects.count(), 0u) << file;
    EXPECT_EQ(model->Texts.count(), 0u) << file;
    EXPECT_EQ(xglCorpus(file), model->Name);
  }
}

TEST(XglReaderHostile, ElementsDeeperThanThePathAreIgnoredAndBalanced) {
  std::unique_ptr<XGLModel> model(loadCorpus("xgl_deep"));
  // WORLD and 31 MESH elements fill the 32 tracked levels; the 9 meshes
  // below them and their point create nothing.
  ASSERT_EQ(model->Meshes.count(), 32u);
  for (uint32_t i = 0; i < 31; ++i) {
    EXPECT_EQ(model->Meshes.get(i)->Id, static_cast<int>(i + 1));
    EXPECT_EQ(model->Meshes.get(i)->Points.count(), 0u);
  }
  // After the deep part the path is balanced again: the next mesh reads.
  const XGLMesh& after = *model->Meshes.last();
  EXPECT_EQ(after.Id, 100);
  ASSERT_EQ(after.Points.count(), 1u);
  EXPECT_DOUBLE_EQ(after.Points.get(0)->Z, 6.0);
  EXPECT_EQ(model->Path.depth(), 0);
  EXPECT_EQ(model->Path.overflow(), 0);
}

TEST(XglReaderHostile, LongValuesAreCutTo255Bytes) {
  std::unique_ptr<XGLModel> model(loadCorpus("xgl_long_values"));
  const XGLMesh& mesh = *model->Meshes.get(0);
  ASSERT_EQ(mesh.Points.count(), 2u);
  // The cut leaves a single part: skipped.
  EXPECT_DOUBLE_EQ(mesh.Points.get(0)->X, 0.0);
  // The cut shortens the third part only.
  EXPECT_DOUBLE_EQ(mesh.Points.get(1)->X, 4.0);
  EXPECT_DOUBLE_EQ(mesh.Points.get(1)->Y, 5.0);
  EXPECT_DOUBLE_EQ(mesh.Points.get(1)->Z, 1e6);  // 6e250 after the cut, bounded to a kilometre
  ASSERT_EQ(model->Texts.count(), 1u);
  const std::string text = model->Texts.get(0)->Text;
  ASSERT_EQ(text.size(), 255u);
  EXPECT_EQ(text.substr(0, 5), "ABCDE");
  EXPECT_EQ(text[254], 'A' + 254 % 26);
}

}  // namespace

namespace {

// Every real a model can give, at the edges of what the text can say: each
// is stored finite and within a kilometre, so drawing never meets NaN,
// infinities or values beyond single precision.
TEST_F(XglReaderTest, HostileRealsAreStoredFiniteAndBounded) {
  struct Case {
    const char* text;
    double stored;
  };
  const Case cases[] = {{"nan", 0},    {"-nan", 0},     {"inf", 0},      {"-inf", 0},         {"1e400", 0},
                        {"-1e400", 0}, {"1e300", 1e6},  {"-1e300", -1e6}, {"-2147483648", -1e6}, {"2.5", 2.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string v = c.text;
    const std::string t = v + "," + v + "," + v;
    XGLModel model;
    loadText(model, "<WORLD><MESH ID=\"0\"><P ID=\"0\">" + t + "</P><N ID=\"0\">" + t + "</N><MAT ID=\"1\"><AMB>" +
                        t + "</AMB><DIFF>" + t + "</DIFF><ALPHA>" + v +
                        "</ALPHA></MAT></MESH><OBJECT><MESHREF>0</MESHREF><TRANSFORM><POSITION>" + t +
                        "</POSITION></TRANSFORM></OBJECT><TEXT><T>A</T><LOC>" + t + "</LOC><ROT>" + t +
                        "</ROT><SIZE>" + t + "</SIZE><COLOR>" + t + "</COLOR></TEXT></WORLD>");
    ASSERT_EQ(model.Meshes.count(), 1u);
    const XGLMesh& mesh = *model.Meshes.get(0);
    ASSERT_EQ(mesh.Points.count(), 1u);
    ASSERT_EQ(mesh.Normals.count(), 1u);
    ASSERT_EQ(mesh.Materials.count(), 1u);
    ASSERT_EQ(model.Objects.count(), 1u);
    ASSERT_EQ(model.Texts.count(), 1u);
    const XGLMaterial& material = *mesh.Materials.get(0);
    const XGLText& text = *model.Texts.get(0);
    std::vector<double> stored = {mesh.Points.get(0)->X, mesh.Points.get(0)->Y, mesh.Points.get(0)->Z,
                                  mesh.Normals.get(0)->X, mesh.Normals.get(0)->Y, mesh.Normals.get(0)->Z,
                                  material.Alpha};
    const double* const triples[] = {material.Ambient, material.Diffuse, model.Objects.get(0)->Position,
                                     text.Location,    text.Rotation,    text.Size,
                                     text.Color};
    for (const double* triple : triples)
      stored.insert(stored.end(), triple, triple + 3);
    for (double value : stored) EXPECT_EQ(value, c.stored);
  }
}

TEST_F(XglReaderTest, LabelTextLosesTheWhiteSpaceAroundIt) {
  XGLModel model;
  loadText(model, "<WORLD><TEXT><T>\n  NAME\n</T></TEXT><TEXT><T> A  B\t</T></TEXT><TEXT><T>\n</T></TEXT></WORLD>");
  ASSERT_EQ(model.Texts.count(), 3u);
  EXPECT_STREQ(model.Texts.get(0)->Text, "NAME");
  EXPECT_STREQ(model.Texts.get(1)->Text, "A  B");
  EXPECT_STREQ(model.Texts.get(2)->Text, "");
}

}  // namespace
