// The XGL reader reads a value only where its path is exactly the listed
// elements; records are created wherever their element appears.
#include <functional>
#include <ostream>
#include <string>

#include "xgl_reader_fixture.h"

namespace {

const XGLVector* point(const XGLModel& model, uint32_t mesh, uint32_t index) {
  if (mesh >= model.Meshes.count() || index >= model.Meshes.get(mesh)->Points.count())
    return nullptr;
  return model.Meshes.get(mesh)->Points.get(index);
}

void expectPoint(const XGLModel& model, uint32_t mesh, uint32_t index, double x, double y,
                 double z) {
  const XGLVector* p = point(model, mesh, index);
  ASSERT_NE(p, nullptr) << "mesh " << mesh << " point " << index;
  EXPECT_DOUBLE_EQ(p->X, x);
  EXPECT_DOUBLE_EQ(p->Y, y);
  EXPECT_DOUBLE_EQ(p->Z, z);
}

struct PathCase {
  const char* what;
  const char* xml;
  std::function<void(const XGLModel&)> check;
};

const PathCase PathCases[] = {
    {"blanks after the commas", "<WORLD><MESH ID='1'><P ID='0'>1.5, 2, -3</P></MESH></WORLD>",
     [](const XGLModel& m) { expectPoint(m, 0, 0, 1.5, 2, -3); }},
    {"P wrapped in an unlisted element",
     "<WORLD><MESH ID='1'><GROUP><P ID='0'>4,5,6</P></GROUP></MESH></WORLD>",
     [](const XGLModel& m) { expectPoint(m, 0, 0, 4, 5, 6); }},
    {"unlisted element around the whole document",
     "<SCENE><WORLD><MESH ID='1'><P ID='0'>4,5,6</P></MESH></WORLD></SCENE>",
     [](const XGLModel& m) { expectPoint(m, 0, 0, 4, 5, 6); }},
    {"MESH inside OBJECT is created, its points are not read",
     "<WORLD><OBJECT><MESH ID='3'><P ID='0'>1,2,3</P></MESH></OBJECT></WORLD>",
     [](const XGLModel& m) {
       ASSERT_EQ(m.Meshes.count(), 1u);
       EXPECT_EQ(m.Meshes.get(0)->Id, 3);
       expectPoint(m, 0, 0, 0, 0, 0);
       ASSERT_EQ(m.Objects.count(), 1u);
     }},
    {"F without NREF keeps -1, -1, -1",
     "<WORLD><MESH ID='1'><F><FV1><PREF>3</PREF></FV1></F></MESH></WORLD>",
     [](const XGLModel& m) {
       const XGLFace& f = *m.Meshes.get(0)->Faces.get(0);
       EXPECT_EQ(f.PointRef[0], 3);
       EXPECT_EQ(f.NormalRef[0], -1);
       EXPECT_EQ(f.NormalRef[1], -1);
       EXPECT_EQ(f.NormalRef[2], -1);
     }},
    {"only FV1's NREF set",
     "<WORLD><MESH ID='1'><F><FV1><NREF>5</NREF></FV1><FV2><PREF>1</PREF></FV2></F></MESH></WORLD>",
     [](const XGLModel& m) {
       const XGLFace& f = *m.Meshes.get(0)->Faces.get(0);
       EXPECT_EQ(f.NormalRef[0], 5);
       EXPECT_EQ(f.NormalRef[1], -1);
       EXPECT_EQ(f.NormalRef[2], -1);
       EXPECT_EQ(f.PointRef[1], 1);
     }},
    {"MAT without ALPHA keeps 1.0",
     "<WORLD><MESH ID='1'><MAT ID='0'><DIFF>1,0,0</DIFF></MAT></MESH></WORLD>",
     [](const XGLModel& m) {
       const XGLMaterial& mat = *m.Meshes.get(0)->Materials.get(0);
       EXPECT_DOUBLE_EQ(mat.Alpha, 1.0);
       EXPECT_DOUBLE_EQ(mat.Diffuse[0], 1.0);
       EXPECT_DOUBLE_EQ(mat.Diffuse[1], 0.0);
     }},
    {"ALPHA takes the first comma-separated part",
     "<WORLD><MESH ID='1'><MAT ID='0'><ALPHA>0.25,0.5</ALPHA></MAT></MESH></WORLD>",
     [](const XGLModel& m) { EXPECT_DOUBLE_EQ(m.Meshes.get(0)->Materials.get(0)->Alpha, 0.25); }},
    {"no WORLD element: an empty model", "<MODEL><MESH ID='1'><P ID='0'>1,2,3</P></MESH></MODEL>",
     [](const XGLModel& m) {
       ASSERT_EQ(m.Meshes.count(), 1u);
       expectPoint(m, 0, 0, 0, 0, 0);
     }},
    {"tag names are case-sensitive",
     "<WORLD><mesh ID='1'/><MESH ID='2'><p ID='0'>1,2,3</p><P ID='1'>7,8,9</P></MESH></WORLD>",
     [](const XGLModel& m) {
       ASSERT_EQ(m.Meshes.count(), 1u);
       EXPECT_EQ(m.Meshes.get(0)->Id, 2);
       ASSERT_EQ(m.Meshes.get(0)->Points.count(), 1u);
       expectPoint(m, 0, 0, 7, 8, 9);
     }},
    {"MAT directly in WORLD is created for the last mesh, its values are not read",
     "<WORLD><MESH ID='1'/><MAT ID='4'><DIFF>0,0,1</DIFF></MAT></WORLD>",
     [](const XGLModel& m) {
       ASSERT_EQ(m.Meshes.get(0)->Materials.count(), 1u);
       EXPECT_EQ(m.Meshes.get(0)->Materials.get(0)->Id, 4);
       EXPECT_DOUBLE_EQ(m.Meshes.get(0)->Materials.get(0)->Diffuse[2], 0.8);
     }},
    {"a value inside SPEC is not the material's",
     "<WORLD><MESH ID='1'><MAT ID='0'><SPEC><DIFF>0,0,1</DIFF></SPEC></MAT></MESH></WORLD>",
     [](const XGLModel& m) {
       EXPECT_DOUBLE_EQ(m.Meshes.get(0)->Materials.get(0)->Diffuse[2], 0.8);
     }},
    {"TRANSFORM children other than POSITION are ignored",
     "<WORLD><OBJECT><TRANSFORM><SCALE>9,9,9</SCALE><POSITION>1,2,3</POSITION>"
     "<FORWARD>8,8,8</FORWARD></TRANSFORM></OBJECT></WORLD>",
     [](const XGLModel& m) {
       const XGLObject& o = *m.Objects.get(0);
       EXPECT_DOUBLE_EQ(o.Position[0], 1);
       EXPECT_DOUBLE_EQ(o.Position[2], 3);
     }},
    {"POSITION directly in OBJECT is not read",
     "<WORLD><OBJECT><POSITION>1,2,3</POSITION></OBJECT></WORLD>",
     [](const XGLModel& m) { EXPECT_DOUBLE_EQ(m.Objects.get(0)->Position[0], 0); }},
    {"the first attribute gives the id, whatever its name",
     "<WORLD><MESH NAME='12' ID='3'><P KEY=' 42x' ID='1'/></MESH></WORLD>",
     [](const XGLModel& m) {
       EXPECT_EQ(m.Meshes.get(0)->Id, 12);
       EXPECT_EQ(m.Meshes.get(0)->Points.get(0)->Id, 42);
     }},
    {"integers read like atoi",
     "<WORLD><MESH ID='1'><F><FV1><PREF> 12 </PREF><NREF>+7</NREF></FV1>"
     "<FV2><PREF>abc</PREF><NREF>- 3</NREF></FV2>"
     "<FV3><PREF>-4.9</PREF><NREF>-99999999999</NREF></FV3><MATREF>99999999999</MATREF>"
     "</F></MESH></WORLD>",
     [](const XGLModel& m) {
       const XGLFace& f = *m.Meshes.get(0)->Faces.get(0);
       EXPECT_EQ(f.PointRef[0], 12);
       EXPECT_EQ(f.PointRef[1], 0);
       EXPECT_EQ(f.PointRef[2], -4);
       EXPECT_EQ(f.NormalRef[0], 7);
       EXPECT_EQ(f.NormalRef[1], 0);
       EXPECT_EQ(f.NormalRef[2], -2147483647 - 1);  // out of range: clamped
       EXPECT_EQ(f.MaterialRef, 2147483647);
     }},
    {"integer text with a tab and blanks before the digits",
     "<WORLD><OBJECT><MESHREF>\t  31x</MESHREF></OBJECT></WORLD>",
     [](const XGLModel& m) { EXPECT_EQ(m.Objects.get(0)->MeshRef, 31); }},
    {"values go to the last record of the last mesh",
     "<WORLD><MESH ID='1'><P ID='0'>1,1,1</P></MESH><MESH ID='2'><P ID='0'>2,2,2</P>"
     "<P ID='1'>3,3,3</P></MESH><OBJECT><MESHREF>1</MESHREF></OBJECT>"
     "<OBJECT><MESHREF>2</MESHREF></OBJECT></WORLD>",
     [](const XGLModel& m) {
       expectPoint(m, 0, 0, 1, 1, 1);
       expectPoint(m, 1, 0, 2, 2, 2);
       expectPoint(m, 1, 1, 3, 3, 3);
       EXPECT_EQ(m.Objects.get(0)->MeshRef, 1);
       EXPECT_EQ(m.Objects.get(1)->MeshRef, 2);
     }},
    {"a value on its own line keeps the triple, white space pieces change nothing",
     "<WORLD><MESH ID='1'><P ID='0'>\n  1,2,3\n</P></MESH></WORLD>",
     [](const XGLModel& m) { expectPoint(m, 0, 0, 1, 2, 3); }},
    {"a triple split by a line break is read from its whole text",
     "<WORLD><MESH ID='1'><P ID='0'>1,2,\n3</P></MESH></WORLD>",
     [](const XGLModel& m) { expectPoint(m, 0, 0, 1, 2, 3); }},
    {"a triple split by an entity reference is read from its whole text",
     "<WORLD><MESH ID='1'><P ID='0'>1,&#50;,3</P></MESH></WORLD>",
     [](const XGLModel& m) { expectPoint(m, 0, 0, 1, 2, 3); }},
    {"an integer on its own line keeps its value",
     "<WORLD><MESH ID='1'><F><FV1><PREF>\n5\n</PREF></FV1></F></MESH></WORLD>",
     [](const XGLModel& m) { EXPECT_EQ(m.Meshes.get(0)->Faces.get(0)->PointRef[0], 5); }},
    {"text interrupted by an unlisted element starts anew after it",
     "<WORLD><MESH ID='1'><P ID='0'>1,2,3<B/>4</P><P ID='1'>4,<B/>5,6</P></MESH></WORLD>",
     [](const XGLModel& m) {
       expectPoint(m, 0, 0, 1, 2, 3);  // "1,2,3" then "4" alone: skipped
       expectPoint(m, 0, 1, 0, 0, 0);  // "4," and "5,6": never three parts
     }},
    {"TEXT values",
     "<WORLD><TEXT><T>R12 &amp; C3</T><LOC>1,2,3</LOC><ROT>0.5,0,1</ROT><SIZE>2,3,4</SIZE>"
     "<COLOR>0,1,0</COLOR></TEXT><TEXT><T>VALUE</T></TEXT></WORLD>",
     [](const XGLModel& m) {
       ASSERT_EQ(m.Texts.count(), 2u);
       const XGLText& t = *m.Texts.get(0);
       EXPECT_STREQ(t.Text, "R12 & C3");
       EXPECT_DOUBLE_EQ(t.Location[2], 3);
       EXPECT_DOUBLE_EQ(t.Rotation[0], 0.5);
       EXPECT_DOUBLE_EQ(t.Size[1], 3);
       EXPECT_DOUBLE_EQ(t.Color[1], 1);
       EXPECT_STREQ(m.Texts.get(1)->Text, "VALUE");
     }},
    {"T outside TEXT is not read", "<WORLD><TEXT/><OBJECT><T>x</T></OBJECT></WORLD>",
     [](const XGLModel& m) { EXPECT_STREQ(m.Texts.get(0)->Text, ""); }},
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.what; }

class XglReaderPaths : public XglReaderTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(XglReaderPaths, ReadsExactlyWhatThePathAllows) {
  XGLModel model;
  loadText(model, GetParam().xml);
  EXPECT_EQ(model.Path.depth(), 0);
  EXPECT_EQ(model.Path.overflow(), 0);
  GetParam().check(model);
}

INSTANTIATE_TEST_SUITE_P(Cases, XglReaderPaths, ::testing::ValuesIn(PathCases),
                         [](const ::testing::TestParamInfo<PathCase>& info) {
                           return "case" + std::to_string(info.index);
                         });

}  // namespace
