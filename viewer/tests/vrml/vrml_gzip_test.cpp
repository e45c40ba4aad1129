// gzip-compressed models (.wrz, gzipped .wrl) read as their plain text, and
// damaged, truncated or far too large ones refused with a reason.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "vrml/VrmlModel.h"
#include "vrml_fixture.h"

namespace {

using namespace vrml_test;

std::string gzip(const std::string& text) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&z, text.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

TEST(VrmlGzip, CompressedFilesReadAsTheirText) {
  const std::string v2 = Header + triangle() + "\nShape { geometry Box { } }";
  const std::string v1 = Header1 + "Separator { Material { diffuseColor 1 0 0 } Cube { } }";
  struct Case {
    const char* what;
    std::string plain, compressed;
  };
  const Case cases[] = {
      {"VRML 2.0", v2, gzip(v2)},
      {"VRML 1.0", v1, gzip(v1)},
      {"two gzip members one after the other", v2, gzip(v2.substr(0, 20)) + gzip(v2.substr(20))},
      {"zeros after the end are ignored", v2, gzip(v2) + std::string(8, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<vrml::Model> plain = vrml::readModel(c.plain), compressed = vrml::readModel(c.compressed);
    ASSERT_TRUE(plain.ok()) << plain.message();
    ASSERT_TRUE(compressed.ok()) << compressed.message();
    ASSERT_EQ(compressed->Meshes.size(), plain->Meshes.size());
    for (size_t i = 0; i < plain->Meshes.size(); ++i)
      EXPECT_EQ(compressed->Meshes[i].Positions, plain->Meshes[i].Positions);
  }
}

TEST(VrmlGzip, BrokenOrTooLargeDataIsRefusedWithAReason) {
  const std::string text = Header + triangle();
  std::string damaged = gzip(text);
  damaged[12] = static_cast<char>(damaged[12] ^ 0x55);
  damaged[13] = static_cast<char>(damaged[13] ^ 0xAA);
  // A megabyte of spaces after the header: a few kilobytes compressed.
  const std::string bomb = gzip(Header + std::string(1024 * 1024, ' '));
  struct Case {
    const char* what;
    std::string bytes;
    const char* why;
  };
  const Case cases[] = {
      {"truncated", gzip(text).substr(0, 20), "gzip data is truncated"},
      {"damaged", damaged, "damaged gzip data"},
      {"only the magic number", "\x1f\x8b", "gzip data is truncated"},
      {"inflates past the limit", bomb, "gzip data inflates to more than 65536 bytes"},
      {"not VRML inside", gzip("solid ascii stl"), "not a VRML 2.0 or 1.0 file"},
  };
  vrml::Limits limits;
  limits.InflatedBytes = 65536;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_LT(c.bytes.size(), 10000u);
    const Result<vrml::Model> result = vrml::readModel(c.bytes, limits);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message().find(c.why), std::string::npos) << result.message();
  }
}

}  // namespace
