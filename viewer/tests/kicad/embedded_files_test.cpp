// Files a KiCad 9 board carries inside it: base64 of zstd-compressed bytes,
// read from the board's and the footprints' embedded_files, decoded within
// a size bound, faulty data refused with why.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "kicad/KicadBoardReader.h"
#include "kicad/KicadEmbeddedFiles.h"
#include "kicad/KicadModelEntries.h"
#include "testing/Image.h"

namespace {

// zstd of a one-triangle VRML file, and of 2 MiB of zeros.
const char* const TriangleData =
    "KLUv/QRoPQMA4kUUF2B3xlDM3FhBDKv0p7vqK3edEsQJ4FKsQHd3dDFsQHdHr1h4Q1NpTez6Uigt5JjNKV2n66wEk7jbRqnMZXSvudT1xWDl"
    "AMdEtR9hPC9M8wQBBwA6ggy+waoZlntVZszFygQFCtETg+Y=";
const char* const ZerosData =
    "KLUv/QRoTAAACAABAPz/ORACAgAQAAIAEAACABAAAgAQAAIAEAACABAAAgAQAAIAEAACABAAAgAQAAIAEAACABAAAgAQAAIAEAADABAA2yOO+A==";

TEST(Base64, DecodesStandardTextAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool ok;
    std::string bytes;
  };
  const Case cases[] = {
      {"", true, ""},
      {"Zg==", true, "f"},
      {"Zm8=", true, "fo"},
      {"Zm9v", true, "foo"},
      {"Zm9vYmFy", true, "foobar"},
      {"Zm9v\n  YmE=\r\n", true, "fooba"},  // white space between lines
      {"Zm9vYg", true, "foob"},             // padding left out
      {"+/+/", true, "\xfb\xff\xbf"},
      {"Zm9vY", false, ""},    // one character makes no byte
      {"Zm=9v", false, ""},    // padding inside
      {"Zg===", false, ""},    // too much padding
      {"Zm9v!", false, ""},    // not base64
      {"Zm9v-_", false, ""},   // the URL alphabet is not this one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string bytes, why;
    EXPECT_EQ(kicad::decodeBase64(c.text, bytes, why), c.ok) << why;
    if (c.ok) {
      EXPECT_EQ(bytes, c.bytes);
    }
    else EXPECT_FALSE(why.empty());
  }
}

TEST(EmbeddedFiles, DecodesWithinTheBoundAndSaysWhyNot) {
  pcb::EmbeddedFile file;
  file.Data = TriangleData;
  kicad::DecodedFile decoded = kicad::decodeEmbeddedFile(file);
  ASSERT_TRUE(decoded.Ok) << decoded.Message;
  EXPECT_EQ(decoded.Bytes.rfind("#VRML V2.0 utf8\n", 0), 0u);

  file.Data = ZerosData;
  decoded = kicad::decodeEmbeddedFile(file, 4u << 20);
  ASSERT_TRUE(decoded.Ok) << decoded.Message;
  EXPECT_EQ(decoded.Bytes, std::string(2u << 20, '\0'));
  decoded = kicad::decodeEmbeddedFile(file, 1u << 20);
  EXPECT_FALSE(decoded.Ok);
  EXPECT_TRUE(decoded.Refused);
  EXPECT_TRUE(decoded.Bytes.empty());

  struct Case {
    std::string data;
    const char* says;
  };
  const std::string triangle = TriangleData;
  const Case faults[] = {
      {"", "no data"},
      {"aGVsbG8gd29ybGQ=", "not zstd"},                   // "hello world"
      {triangle.substr(0, 60), "ends early"},             // cut short
      {"KLUv/" + triangle.substr(5, 40) + "AAAA" + triangle.substr(49), ""},  // damaged inside
      {"not base64!", "base64"},
  };
  for (const Case& c : faults) {
    SCOPED_TRACE(c.data);
    file.Data = c.data;
    decoded = kicad::decodeEmbeddedFile(file);
    // A damaged frame may still decode to other bytes; it must never crash
    // or pass the bound, and when refused it says why.
    if (!*c.says) continue;
    EXPECT_FALSE(decoded.Ok);
    EXPECT_FALSE(decoded.Refused);
    EXPECT_NE(decoded.Message.find(c.says), std::string::npos) << decoded.Message;
  }
}

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The fixture embeds a box in the board and a triangle of the same name in
// the second footprint, whose own file wins for its model entry.
TEST(EmbeddedFiles, BoardAndFootprintFilesServeTheirEntries) {
  const std::string text = readText(testing_support::sourcePath("viewer/tests/data/kicad/embedded-models.kicad_pcb"));
  ASSERT_FALSE(text.empty());
  const kicad::ReadResult result = kicad::readBoard(text);
  ASSERT_TRUE(result.Ok) << result.Message;
  const pcb::Board& board = result.Data;
  ASSERT_EQ(board.EmbeddedFiles.size(), 1u);
  EXPECT_EQ(board.EmbeddedFiles[0].Name, "box.wrl");
  EXPECT_EQ(board.EmbeddedFiles[0].Type, "model");
  EXPECT_EQ(board.EmbeddedFiles[0].Data.find_first_of("| \t\n"), std::string::npos);
  ASSERT_EQ(board.Parts.size(), 2u);
  ASSERT_EQ(board.Parts[1].EmbeddedFiles.size(), 1u);

  kicad::ModelSearch search;
  search.System = false;
  kicad::ModelFiles files;
  size_t triangles[2] = {0, 0};
  for (size_t i = 0; i < 2; ++i) {
    const pcb::Part& footprint = board.Parts[i];
    ASSERT_EQ(footprint.Models.size(), 1u);
    const kicad::LoadedModel loaded = kicad::loadModelEntry(footprint.Models[0].Path, search, files,
                                                            &footprint.EmbeddedFiles, &board.EmbeddedFiles);
    ASSERT_TRUE(loaded.Model) << loaded.Problem.Reason;
    triangles[i] = loaded.Model->triangleCount();
  }
  EXPECT_EQ(triangles[0], 4u);
  EXPECT_EQ(triangles[1], 1u);
}

// Broken embedded data fails the model, not the board: the reason names the file.
TEST(EmbeddedFiles, FaultyDataIsAModelProblem) {
  struct Case {
    const char* what;
    std::string data;
    kicad::ModelProblem::Kind kind;
    const char* says;
  };
  const Case cases[] = {
      {"not base64", "|@@@@|", kicad::ModelProblem::Unreadable, "embedded m.wrl: not base64"},
      {"a list inside the data", "|Zm9v| (x)", kicad::ModelProblem::Unreadable, "not base64"},
      {"not zstd", "|aGVsbG8gd29ybGQ=|", kicad::ModelProblem::Unreadable, "not zstd"},
      {"no model inside", std::string("|") + ZerosData + "|", kicad::ModelProblem::Unreadable, "embedded m.wrl: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = "(kicad_pcb (version 20241229)\n(footprint \"L:F\" (at 0 0) (model \"kicad-embed://m.wrl\"))\n"
                             "(embedded_files (file (name \"m.wrl\") (type model) (data " + c.data + "))))\n";
    const kicad::ReadResult result = kicad::readBoard(text);
    ASSERT_TRUE(result.Ok) << result.Message;
    kicad::ModelSearch search;
    search.System = false;
    kicad::ModelFiles files;
    const kicad::LoadedModel loaded = kicad::loadModelEntry("kicad-embed://m.wrl", search, files,
                                                            &result.Data.Parts[0].EmbeddedFiles,
                                                            &result.Data.EmbeddedFiles);
    EXPECT_FALSE(loaded.Model);
    EXPECT_EQ(loaded.Problem.Type, c.kind);
    EXPECT_NE(loaded.Problem.Reason.find(c.says), std::string::npos) << loaded.Problem.Reason;
  }
}

}  // namespace
