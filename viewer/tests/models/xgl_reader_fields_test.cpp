// The XGL reader fills every field of a model's records from a complete file,
// and load reports only what it should.
#include <cstring>
#include <string>

#include "models/XGLTags.h"
#include "xgl_reader_fixture.h"

namespace {

const char* const CompleteModel = R"(<?xml version="1.0"?>
<WORLD>
  <MESH ID="7">
    <P ID="0">1.5,0,-2</P>
    <P ID="1">3,4,5</P>
    <N ID="0">0,0,1</N>
    <MAT ID="2">
      <AMB>0.1,0.2,0.3</AMB>
      <DIFF>0.4,0.5,0.6</DIFF>
      <SPEC>0.9,0.9,0.9</SPEC>
      <EMISS>0,0,0</EMISS>
      <SHINE>0.5</SHINE>
      <ALPHA>0.75</ALPHA>
    </MAT>
    <F>
      <FV1><PREF>0</PREF><NREF>0</NREF></FV1>
      <FV2><PREF>1</PREF><NREF>3</NREF></FV2>
      <FV3><PREF>2</PREF><NREF>4</NREF></FV3>
      <MATREF>2</MATREF>
    </F>
  </MESH>
  <MESH ID="9"/>
  <OBJECT>
    <MESHREF>7</MESHREF>
    <TRANSFORM>
      <FORWARD>0,0,1</FORWARD>
      <UP>0,1,0</UP>
      <POSITION>10,-20,30.5</POSITION>
      <SCALE>2,2,2</SCALE>
    </TRANSFORM>
  </OBJECT>
  <TEXT>
    <T>NAME</T>
    <LOC>1,2,3</LOC>
    <ROT>0,0,3.14159</ROT>
    <SIZE>2,2,1</SIZE>
    <COLOR>1,0.5,0</COLOR>
  </TEXT>
</WORLD>
)";

TEST(XglModelConstruction, StartsEmptyWithPlaceholderName) {
  XGLModel model;
  EXPECT_STREQ(model.Name, "name");
  EXPECT_EQ(model.Objects.count(), 0u);
  EXPECT_EQ(model.Meshes.count(), 0u);
  EXPECT_EQ(model.Texts.count(), 0u);
  EXPECT_EQ(model.Parser, nullptr);
  EXPECT_EQ(model.Path.depth(), 0);
  EXPECT_EQ(model.Path.emptyMarker(), XGLTag::Empty);
}

TEST(XglTagTable, ListsTheVocabularyInOrderAndIsCaseSensitive) {
  const char* const names[] = {"WORLD",  "OBJECT", "MESH", "P",    "N",     "F",         "MESHREF",
                               "FV1",    "FV2",    "FV3",  "PREF", "NREF",  "TRANSFORM", "POSITION",
                               "MAT",    "AMB",    "DIFF", "SPEC", "EMISS", "SHINE",     "ALPHA",
                               "MATREF", "TEXT",   "T",    "LOC",  "ROT",   "SIZE",      "COLOR"};
  const int ids[] = {1,  2,  3,  5,  6,  7,  4,  8,  9,  10, 11, 12, 13, 14,
                     15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
  int count = 0;
  for (const XGLTagEntry* entry = XGLTags; entry->Name; ++entry, ++count) {
    ASSERT_LT(count, 28);
    EXPECT_STREQ(entry->Name, names[count]);
    EXPECT_EQ(entry->Id, ids[count]) << entry->Name;
    EXPECT_EQ(lookupXGLTag(names[count]), ids[count]);
  }
  EXPECT_EQ(count, 28);
  for (const char* other : {"world", "Mesh", "p", "FORWARD", "PP", "", "MESHREFS"})
    EXPECT_EQ(lookupXGLTag(other), XGLTag::Empty) << other;
}

TEST_F(XglReaderTest, CompleteFileFillsEveryRecord) {
  XGLModel model;
  const std::string name = writeModel("complete", CompleteModel);
  ASSERT_TRUE(model.load(name.c_str()));
  EXPECT_EQ(name, model.Name);
  EXPECT_EQ(model.Path.depth(), 0);
  EXPECT_EQ(model.Parser, nullptr);

  ASSERT_EQ(model.Meshes.count(), 2u);
  const XGLMesh& mesh = *model.Meshes.get(0);
  EXPECT_EQ(mesh.Id, 7);
  ASSERT_EQ(mesh.Points.count(), 2u);
  EXPECT_EQ(mesh.Points.get(0)->Id, 0);
  EXPECT_DOUBLE_EQ(mesh.Points.get(0)->X, 1.5);
  EXPECT_DOUBLE_EQ(mesh.Points.get(0)->Y, 0.0);
  EXPECT_DOUBLE_EQ(mesh.Points.get(0)->Z, -2.0);
  EXPECT_EQ(mesh.Points.get(1)->Id, 1);
  EXPECT_DOUBLE_EQ(mesh.Points.get(1)->Z, 5.0);
  ASSERT_EQ(mesh.Normals.count(), 1u);
  EXPECT_DOUBLE_EQ(mesh.Normals.get(0)->Z, 1.0);

  ASSERT_EQ(mesh.Materials.count(), 1u);
  const XGLMaterial& material = *mesh.Materials.get(0);
  EXPECT_EQ(material.Id, 2);
  EXPECT_DOUBLE_EQ(material.Ambient[0], 0.1);
  EXPECT_DOUBLE_EQ(material.Ambient[2], 0.3);
  EXPECT_DOUBLE_EQ(material.Diffuse[0], 0.4);
  EXPECT_DOUBLE_EQ(material.Diffuse[1], 0.5);
  EXPECT_DOUBLE_EQ(material.Diffuse[2], 0.6);
  EXPECT_DOUBLE_EQ(material.Alpha, 0.75);

  ASSERT_EQ(mesh.Faces.count(), 1u);
  const XGLFace& face = *mesh.Faces.get(0);
  EXPECT_EQ(face.PointRef[0], 0);
  EXPECT_EQ(face.PointRef[1], 1);
  EXPECT_EQ(face.PointRef[2], 2);
  EXPECT_EQ(face.NormalRef[0], 0);
  EXPECT_EQ(face.NormalRef[1], 3);
  EXPECT_EQ(face.NormalRef[2], 4);
  EXPECT_EQ(face.MaterialRef, 2);

  EXPECT_EQ(model.Meshes.get(1)->Id, 9);

  ASSERT_EQ(model.Objects.count(), 1u);
  const XGLObject& object = *model.Objects.get(0);
  EXPECT_EQ(object.MeshRef, 7);
  EXPECT_DOUBLE_EQ(object.Position[0], 10.0);
  EXPECT_DOUBLE_EQ(object.Position[1], -20.0);
  EXPECT_DOUBLE_EQ(object.Position[2], 30.5);

  ASSERT_EQ(model.Texts.count(), 1u);
  const XGLText& text = *model.Texts.get(0);
  EXPECT_STREQ(text.Text, "NAME");
  EXPECT_DOUBLE_EQ(text.Location[1], 2.0);
  EXPECT_DOUBLE_EQ(text.Rotation[2], 3.14159);
  EXPECT_DOUBLE_EQ(text.Size[0], 2.0);
  EXPECT_DOUBLE_EQ(text.Size[2], 1.0);
  EXPECT_DOUBLE_EQ(text.Color[1], 0.5);
}

TEST_F(XglReaderTest, ValuesTheFileDoesNotGiveKeepTheirDefaults) {
  XGLModel model;
  loadText(model, "<WORLD><MESH><P/><MAT/><F/></MESH><OBJECT/><TEXT/></WORLD>");
  ASSERT_EQ(model.Meshes.count(), 1u);
  const XGLMesh& mesh = *model.Meshes.get(0);
  EXPECT_EQ(mesh.Id, XGLNoId);
  ASSERT_EQ(mesh.Points.count(), 1u);
  EXPECT_EQ(mesh.Points.get(0)->Id, XGLNoId);
  ASSERT_EQ(mesh.Materials.count(), 1u);
  EXPECT_DOUBLE_EQ(mesh.Materials.get(0)->Alpha, 1.0);
  EXPECT_DOUBLE_EQ(mesh.Materials.get(0)->Diffuse[0], 0.8);
  ASSERT_EQ(mesh.Faces.count(), 1u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(mesh.Faces.get(0)->NormalRef[k], -1);
    EXPECT_EQ(mesh.Faces.get(0)->PointRef[k], XGLNoId);
  }
  EXPECT_EQ(mesh.Faces.get(0)->MaterialRef, XGLNoId);
  ASSERT_EQ(model.Objects.count(), 1u);
  EXPECT_EQ(model.Objects.get(0)->MeshRef, XGLNoId);
  ASSERT_EQ(model.Texts.count(), 1u);
  EXPECT_STREQ(model.Texts.get(0)->Text, "");
  EXPECT_DOUBLE_EQ(model.Texts.get(0)->Size[1], 1.0);
  EXPECT_DOUBLE_EQ(model.Texts.get(0)->Color[2], 1.0);
}

TEST_F(XglReaderTest, MissingFileFailsWithWhyAndLeavesTheModelUnchanged) {
  XGLModel model;
  const std::string missing = Dir + "/nothing_here";
  EXPECT_EQ(model.load(missing.c_str()).message(), "no model file " + missing + ".xgl");
  EXPECT_STREQ(model.Name, "name");
  EXPECT_EQ(model.Meshes.count(), 0u);
}

TEST_F(XglReaderTest, NameMustLeaveRoomForTheExtension) {
  // The longest name that fits: name + ".xgl" is exactly 255 bytes.
  const size_t fixed = Dir.size() + 1;
  ASSERT_LT(fixed, XGLModel::MaxNameLength - 10);
  const std::string longest = writeModel(std::string(XGLModel::MaxNameLength - fixed, 'a'),
                                         "<WORLD><MESH ID=\"1\"/></WORLD>");
  ASSERT_EQ(longest.size(), XGLModel::MaxNameLength);
  XGLModel fits;
  ASSERT_TRUE(fits.load(longest.c_str()));
  EXPECT_EQ(longest, fits.Name);
  EXPECT_EQ(fits.Meshes.count(), 1u);

  // One byte more fails cleanly, even though such a file exists.
  const std::string tooLong = writeModel(std::string(XGLModel::MaxNameLength - fixed + 1, 'a'),
                                         "<WORLD><MESH ID=\"1\"/></WORLD>");
  XGLModel refused;
  EXPECT_FALSE(refused.load(tooLong.c_str()));
  EXPECT_STREQ(refused.Name, "name");
  EXPECT_EQ(refused.Meshes.count(), 0u);

  // A name far beyond any buffer.
  const std::string huge(5000, 'b');
  EXPECT_FALSE(refused.load(huge.c_str()));
  EXPECT_FALSE(refused.load(nullptr));
}

}  // namespace
