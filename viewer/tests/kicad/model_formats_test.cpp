// Each model file goes to the reader its name or its content calls for.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "StepFixtures.h"
#include "kicad/KicadModelFiles.h"
#include "testing/ScratchDirectory.h"

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(ModelFormats, EachFileGoesToItsReader) {
  testing_support::ScratchDirectory scratch;
  ASSERT_TRUE(scratch.ok());
  std::string why;
  step_fixtures::Part box;
  box.Size[0] = 2;  // 2 x 1 x 1 mm: 12 triangles however it is read
  const std::string step = scratch.file("made.step");
  ASSERT_TRUE(step_fixtures::writeStep(step, {box}, {}, why)) << why;
  ASSERT_TRUE(step_fixtures::writeIges(scratch.file("BOX.IGS"), {box}, {}, why)) << why;
  ASSERT_TRUE(testing_support::writeFile(scratch.file("R.StP"), readAll(step)));
  // A STEP file whatever its name says, known by its header.
  ASSERT_TRUE(testing_support::writeFile(scratch.file("named.wrl"), readAll(step)));
  ASSERT_TRUE(testing_support::writeFile(
      scratch.file("plain.wrl"),
      "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0 1 0 0 0 1 0 ] } "
      "coordIndex [ 0 1 2 ] } }\n"));
  ASSERT_TRUE(testing_support::writeFile(scratch.file("broken.step"), "ISO-10303-21;\nHEADER;\n"));
  ASSERT_TRUE(testing_support::writeFile(scratch.file("vrml.step"), "#VRML V2.0 utf8\n"));

  struct Case {
    const char* File;
    size_t Triangles;   // 0: not readable
    const char* Error;  // part of the reason when not readable
  };
  const Case cases[] = {{"R.StP", 12, ""},
                        {"BOX.IGS", 12, ""},
                        {"named.wrl", 12, ""},
                        {"plain.wrl", 1, ""},
                        {"broken.step", 0, "broken.step: "},
                        {"vrml.step", 0, "not a STEP file"}};
  kicad::ModelFiles files;
  for (const Case& c : cases) {
    const kicad::ModelFiles::Entry& entry = files.get(scratch.file(c.File));
    if (c.Triangles) {
      ASSERT_TRUE(entry.Model) << c.File << ": " << entry.Error;
      EXPECT_EQ(entry.Model->triangleCount(), c.Triangles) << c.File;
    } else {
      EXPECT_FALSE(entry.Model) << c.File;
      EXPECT_NE(entry.Error.find(c.Error), std::string::npos) << entry.Error;
    }
  }
}

}  // namespace
