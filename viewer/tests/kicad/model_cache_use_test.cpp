// Model files read through the cache, and many files read side by side.
#include <gtest/gtest.h>
#include <dirent.h>

#include <fstream>
#include <string>
#include <vector>

#include "StepFixtures.h"
#include "kicad/KicadModelFiles.h"
#include "testing/ScratchDirectory.h"

namespace {

using step_fixtures::Part;

std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') names.push_back(folder + "/" + entry->d_name);
    closedir(dir);
  }
  return names;
}

Part box(double x) {
  Part part;
  part.Size[0] = x;
  part.Coloured = true;
  part.Colour = {0.2, 0.3, 0.4};
  return part;
}

Part cylinder(double radius) {
  Part part;
  part.Shape = Part::Cylinder;
  part.Size[0] = radius, part.Size[1] = 2;
  return part;
}

void expectSameModel(const kicad::ModelFiles::Entry& a, const kicad::ModelFiles::Entry& b) {
  ASSERT_EQ(bool(a.Model), bool(b.Model)) << a.Error << " / " << b.Error;
  EXPECT_EQ(a.Error, b.Error);
  if (!a.Model) return;
  ASSERT_EQ(a.Model->Meshes.size(), b.Model->Meshes.size());
  for (size_t m = 0; m < a.Model->Meshes.size(); ++m) {
    EXPECT_EQ(a.Model->Meshes[m].Positions, b.Model->Meshes[m].Positions);
    EXPECT_EQ(a.Model->Meshes[m].Normals, b.Model->Meshes[m].Normals);
  }
}

TEST(ModelCacheUse, SecondReadComesFromTheCacheAndDamageIsMended) {
  testing_support::ScratchDirectory scratch;
  ASSERT_TRUE(scratch.ok());
  const std::string step = scratch.file("part.step"), cache = scratch.file("cache");
  std::string why;
  ASSERT_TRUE(step_fixtures::writeStep(step, {box(2), cylinder(0.5)}, {{0}, {1, {4, 0, 0}, 0}}, why)) << why;

  kicad::ModelFiles first(cache);
  const kicad::ModelFiles::Entry read = first.get(step);
  ASSERT_TRUE(read.Model) << read.Error;
  EXPECT_FALSE(read.FromCache);
  ASSERT_EQ(filesIn(cache).size(), 1u);

  kicad::ModelFiles second(cache);
  EXPECT_TRUE(second.get(step).FromCache);
  expectSameModel(second.get(step), read);
  EXPECT_EQ(second.cacheHits(), 1u);

  // A damaged entry is read past and written anew.
  ASSERT_TRUE(testing_support::writeFile(filesIn(cache)[0], "T3DMESH\ndamaged"));
  kicad::ModelFiles third(cache);
  EXPECT_FALSE(third.get(step).FromCache);
  expectSameModel(third.get(step), read);
  kicad::ModelFiles fourth(cache);
  EXPECT_TRUE(fourth.get(step).FromCache);

  // Other content under the same name is another entry.
  ASSERT_TRUE(step_fixtures::writeStep(step, {box(3)}, {}, why)) << why;
  kicad::ModelFiles changed(cache);
  ASSERT_TRUE(changed.get(step).Model);
  EXPECT_FALSE(changed.get(step).FromCache);
  EXPECT_NEAR(changed.get(step).Model->Max[0], 3, 1e-4);
  EXPECT_EQ(filesIn(cache).size(), 2u);

  // VRML and unreadable files leave nothing in the cache; without a folder nothing is kept.
  ASSERT_TRUE(testing_support::writeFile(scratch.file("a.wrl"), "#VRML V2.0 utf8\n"));
  ASSERT_TRUE(testing_support::writeFile(scratch.file("bad.step"), "ISO-10303-21;\nDATA;\n"));
  kicad::ModelFiles others(cache);
  others.get(scratch.file("a.wrl"));
  EXPECT_FALSE(others.get(scratch.file("bad.step")).Model);
  EXPECT_FALSE(others.get(scratch.file("bad.step")).FromCache);
  EXPECT_EQ(filesIn(cache).size(), 2u);
  kicad::ModelFiles none;
  EXPECT_FALSE(none.get(step).FromCache);
  EXPECT_EQ(filesIn(cache).size(), 2u);
}

TEST(ModelCacheUse, FilesReadSideBySideGiveWhatOneByOneGives) {
  testing_support::ScratchDirectory scratch;
  ASSERT_TRUE(scratch.ok());
  std::vector<std::string> files;
  std::string why;
  for (int i = 0; i < 7; ++i) {
    files.push_back(scratch.file("part" + std::to_string(i) + ".stp"));
    ASSERT_TRUE(step_fixtures::writeStep(files.back(), {box(1 + i), cylinder(0.2 * (i + 1))},
                                         {{0}, {1, {0, 0, 1}, 15.0 * i}}, why))
        << why;
  }
  files.push_back(scratch.file("broken.step"));
  ASSERT_TRUE(testing_support::writeFile(files.back(), "ISO-10303-21;\nHEADER;\n"));
  files.push_back(scratch.file("tri.wrl"));
  ASSERT_TRUE(testing_support::writeFile(
      files.back(), "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0 1 0 0 0 1 0 ] } "
                    "coordIndex [ 0 1 2 ] } }\n"));
  files.push_back(scratch.file("missing.step"));
  std::vector<std::string> wanted = files;
  wanted.insert(wanted.end(), {files[2], "", files[0]});  // repeats and an empty name

  kicad::ModelFiles together(scratch.file("cache"));
  together.readAll(wanted);
  EXPECT_EQ(together.filesRead(), files.size());
  kicad::ModelFiles alone;
  for (const std::string& file : files) expectSameModel(together.get(file), alone.get(file));
  EXPECT_EQ(together.filesRead(), files.size());  // nothing read again
}

}  // namespace
