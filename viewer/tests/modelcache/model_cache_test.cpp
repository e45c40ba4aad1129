// The model cache: where it lives, entries read back as stored, and entries
// that are damaged, foreign or hostile read as absent without harm.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <xxhash.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "modelcache/ModelCache.h"
#include "modelcache/ModelCodec.h"
#include "testing/ScratchDirectory.h"

namespace {

using modelcache::ModelCache;

// Two meshes of 18 floats each, which is six xyz vertices. The first mesh has one normal per
// position and the second has none, so both the present and the absent normals cases go through
// the codec. Each mesh also gets its own diffuse, transparency and positions.
vrml::Model sampleModel() {
  vrml::Model model;
  for (int m = 0; m < 2; ++m) {
    vrml::Mesh mesh;
    mesh.Surface.Diffuse[0] = 0.25f * (m + 1);
    mesh.Surface.Transparency = 0.5f * m;
    mesh.Surface.Shininess = 0.7f;
    for (int i = 0; i < 18; ++i) mesh.Positions.push_back(0.5f * i - m);
    if (m == 0) mesh.Normals.assign(mesh.Positions.size(), 0.25f);  // the second mesh has none
    model.Meshes.push_back(mesh);
  }
  model.Min[0] = -1, model.Max[2] = 8;
  return model;
}

// Material and bounds are compared byte for byte with memcmp, so every decoded float must match
// bit for bit, not just be close.
void expectSame(const vrml::Model& a, const vrml::Model& b) {
  ASSERT_EQ(a.Meshes.size(), b.Meshes.size());
  for (size_t m = 0; m < a.Meshes.size(); ++m) {
    EXPECT_EQ(a.Meshes[m].Positions, b.Meshes[m].Positions);
    EXPECT_EQ(a.Meshes[m].Normals, b.Meshes[m].Normals);
    EXPECT_EQ(0, std::memcmp(&a.Meshes[m].Surface, &b.Meshes[m].Surface, sizeof(vrml::Material)));
  }
  EXPECT_EQ(0, std::memcmp(a.Min, b.Min, sizeof a.Min));
  EXPECT_EQ(0, std::memcmp(a.Max, b.Max, sizeof a.Max));
}

// Skips every name that starts with a dot, which drops "." and "..". An unopenable folder yields
// an empty list.
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') names.push_back(entry->d_name);
    closedir(dir);
  }
  return names;
}

TEST(ModelCacheFolder, FollowsTheXdgRules) {
  struct Case {
    std::map<std::string, std::string> Environment;
    std::string Folder;
  };
  // An absolute XDG_CACHE_HOME wins. An empty or relative one falls back to HOME/.cache, and with
  // neither variable set the folder is empty.
  const Case cases[] = {
      {{{"XDG_CACHE_HOME", "/x/cache"}, {"HOME", "/home/u"}}, "/x/cache/tarvik3d"},
      {{{"HOME", "/home/u"}}, "/home/u/.cache/tarvik3d"},
      {{{"XDG_CACHE_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.cache/tarvik3d"},
      {{{"XDG_CACHE_HOME", "relative"}, {"HOME", "/home/u"}}, "/home/u/.cache/tarvik3d"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    // Each lookup is answered from the case's map, with nullptr for unset names, so the process
    // environment is never read.
    const std::string folder = modelcache::userCacheFolder([&](const char* name) -> const char* {
      auto found = c.Environment.find(name);
      return found == c.Environment.end() ? nullptr : found->second.c_str();
    });
    EXPECT_EQ(folder, c.Folder);
  }
}

TEST(ModelCacheKey, DependsOnContentAndReader) {
  const std::string key = modelcache::keyFor("ISO-10303-21;", "step 1 fine");
  EXPECT_EQ(key, modelcache::keyFor("ISO-10303-21;", "step 1 fine"));
  // A single trailing space in the content, or any change to the reader string, must change the
  // key.
  EXPECT_NE(key, modelcache::keyFor("ISO-10303-21; ", "step 1 fine"));
  EXPECT_NE(key, modelcache::keyFor("ISO-10303-21;", "step 2 fine"));
  EXPECT_NE(key, modelcache::keyFor("ISO-10303-21;", "step 1 coarse"));
}

TEST(ModelCacheEntries, ReadBackAsStoredInFoldersMadeOnDemand) {
  testing_support::ScratchDirectory scratch;
  ASSERT_TRUE(scratch.ok());
  // The folders a/b do not exist yet; store must create them.
  const ModelCache cache(scratch.file("a/b/tarvik3d"));
  EXPECT_EQ(cache.load("k1").message(), "no entry");
  ASSERT_TRUE(cache.store("k1", sampleModel()));
  const Result<vrml::Model> model = cache.load("k1");
  ASSERT_TRUE(model.ok()) << model.message();
  expectSame(*model, sampleModel());
  EXPECT_FALSE(cache.load("k2").ok());
  // An entry copied under another key's name is foreign.
  std::ifstream in(cache.fileFor("k1"), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  ASSERT_TRUE(testing_support::writeFile(cache.fileFor("k2"), bytes.str()));
  EXPECT_EQ(cache.load("k2").message(), "stored under another key");
  // Only k1 and k2 remain; storing left no other files behind.
  EXPECT_EQ(filesIn(cache.folder()).size(), 2u);
}

TEST(ModelCacheEntries, AnUnwritableFolderOnlyKeepsNothing) {
  testing_support::ScratchDirectory scratch;
  ASSERT_TRUE(scratch.ok());
  ASSERT_TRUE(testing_support::writeFile(scratch.file("plain"), "a file, not a folder"));
  // A regular file sits where a folder is needed, so store fails and load reports no entry,
  // without throwing.
  const ModelCache underFile(scratch.file("plain/tarvik3d"));
  EXPECT_FALSE(underFile.store("k", sampleModel()));
  EXPECT_FALSE(underFile.load("k").ok());
  // A default-built cache has no folder, is disabled and refuses to store.
  const ModelCache none;
  EXPECT_FALSE(none.enabled());
  EXPECT_FALSE(none.store("k", sampleModel()));
}

TEST(ModelCacheEntries, WritersOfTheSameEntryLeaveOneWholeFile) {
  testing_support::ScratchDirectory scratch;
  ASSERT_TRUE(scratch.ok());
  const ModelCache cache(scratch.file("cache"));
  std::vector<std::thread> writers;
  // Four threads storing the same key 20 times each race on one file name. The load afterwards
  // must still decode whole.
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([&] {
      for (int i = 0; i < 20; ++i) cache.store("shared", sampleModel());
    });
  for (std::thread& writer : writers) writer.join();
  const Result<vrml::Model> model = cache.load("shared");
  ASSERT_TRUE(model.ok()) << model.message();
  expectSame(*model, sampleModel());
  EXPECT_EQ(filesIn(cache.folder()).size(), 1u);  // no temporary file left behind
}

// Encoded entries changed in one field each, the checksum made to match
// again: every one is refused, with why.
class HostileEntries : public testing::Test {
 protected:
  const std::string Key = "key";
  std::string valid = modelcache::encodeModel(Key, sampleModel());
  // Offsets: magic 8, version 4, byte order 4, key length 4, key, mesh count 4, bounds 24, material 48.
  const size_t MeshCount = 20 + Key.size();
  const size_t FirstPositions = MeshCount + 4 + 24 + 48;

  // Drops the trailing 8-byte checksum and appends a fresh XXH3-64 of the rest in native byte
  // order. This way only the field being tested is wrong.
  std::string resealed(std::string bytes) {
    bytes.resize(bytes.size() - 8);
    const uint64_t checksum = XXH3_64bits(bytes.data(), bytes.size());
    bytes.append(reinterpret_cast<const char*>(&checksum), sizeof checksum);
    return bytes;
  }
  template <typename T>
  std::string patched(size_t at, T value) {
    std::string bytes = valid;
    std::memcpy(&bytes[at], &value, sizeof value);
    return resealed(bytes);
  }
  // rfind(why, 0) == 0 checks that the message starts with why; the default is "damaged".
  void expectRefused(const std::string& bytes, const char* what, const std::string& why = "damaged") {
    const std::string said = modelcache::decodeModel(bytes, Key).message();
    EXPECT_EQ(said.rfind(why, 0), 0u) << what << ": " << said;
  }
};

TEST_F(HostileEntries, AreRefused) {
  ASSERT_TRUE(modelcache::decodeModel(valid, Key).ok());
  // Resealing an intact entry leaves it valid, so resealed computes the same checksum that the
  // encoder writes.
  ASSERT_TRUE(modelcache::decodeModel(resealed(valid), Key).ok());
  expectRefused(patched<uint32_t>(8, 2), "another format version", "of another format version or machine");
  expectRefused(patched<uint32_t>(12, 0x04030201), "the other byte order", "of another format version or machine");
  expectRefused(patched<uint32_t>(16, 0xffffffffu), "a key longer than the entry");
  expectRefused(patched<uint32_t>(MeshCount, 0xffffffffu), "four billion meshes");
  expectRefused(patched<uint32_t>(MeshCount, 3), "a mesh more than there is");
  expectRefused(patched<uint64_t>(FirstPositions, uint64_t(1) << 62), "positions past the end");
  // A count of 9 is one whole triangle but fewer than the 18 floats stored, which leaves bytes
  // over.
  expectRefused(patched<uint64_t>(FirstPositions, 9), "fewer positions than stored");
  expectRefused(patched<uint64_t>(FirstPositions, 17), "positions not whole triangles");
  // Offset 99 + 8 + 72 = 179 is the first mesh's normal count, set to 9 instead of 18.
  expectRefused(patched<uint64_t>(FirstPositions + 8 + 18 * 4, 9), "normals not one a position");
  // resealed strips the eight appended zeros, so the old checksum now sits as eight extra bytes
  // after the last mesh.
  expectRefused(resealed(valid + std::string(8, '\0')), "bytes after the last mesh");
  expectRefused("", "nothing");
  expectRefused(std::string(7, 'x'), "less than a checksum");
  // 92 zeros plus a valid checksum pass the checksum but fail the magic.
  expectRefused(resealed(std::string(100, '\0')), "zeros", "not a model cache entry");
  // Any byte changed without resealing, and any truncation.
  for (size_t at = 0; at < valid.size(); at += 7) {
    std::string flipped = valid;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
    expectRefused(flipped, "one byte changed");
    expectRefused(valid.substr(0, at), "truncated");
  }
}

}  // namespace
