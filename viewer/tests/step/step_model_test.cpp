// STEP and IGES models made by OpenCASCADE at test time, read back through
// the step reader: colours of solids and faces, assembly placements, curved
// bodies of very different sizes, and files that cannot be read.
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "StepFixtures.h"
#include "step/StepModel.h"
#include "testing/ScratchDirectory.h"

namespace {

using step_fixtures::Part;
using step_fixtures::Placed;
using step_fixtures::Rgb;

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string gzipped(const std::string& bytes) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&stream, bytes.size()) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

Part box(double x, double y, double z) {
  Part part;
  part.Size[0] = x, part.Size[1] = y, part.Size[2] = z;
  return part;
}

Part coloured(Part part, Rgb colour) {
  part.Coloured = true;
  part.Colour = colour;
  return part;
}

Part cylinder(double radius, double height) {
  Part part;
  part.Shape = Part::Cylinder;
  part.Size[0] = radius, part.Size[1] = height;
  return part;
}

class StepFiles : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(scratch.ok()); }

  // The parts written as a STEP file and read back.
  Result<vrml::Model> roundTrip(const std::vector<Part>& parts, const std::vector<Placed>& placed = {}) {
    const std::string file = scratch.file("model.step");
    std::string why;
    EXPECT_TRUE(step_fixtures::writeStep(file, parts, placed, why)) << why;
    Result<vrml::Model> result = step::readStep(readAll(file));
    EXPECT_TRUE(result.ok()) << result.message();
    return result;
  }

  testing_support::ScratchDirectory scratch{"tarvik-step"};
};

const vrml::Mesh* meshOfColour(const vrml::Model& model, Rgb colour) {
  for (const vrml::Mesh& mesh : model.Meshes) {
    const float* d = mesh.Surface.Diffuse;
    if (std::abs(d[0] - colour.R) < 1e-3 && std::abs(d[1] - colour.G) < 1e-3 && std::abs(d[2] - colour.B) < 1e-3)
      return &mesh;
  }
  return nullptr;
}

void expectBounds(const vrml::Model& model, std::array<float, 3> min, std::array<float, 3> max,
                  float tolerance = 1e-3f) {
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(model.Min[a], min[a], tolerance) << "axis " << a;
    EXPECT_NEAR(model.Max[a], max[a], tolerance) << "axis " << a;
  }
}

const Rgb Red{0.8, 0.1, 0.1}, Blue{0.1, 0.2, 0.9}, Gold{0.9, 0.7, 0.2};

TEST_F(StepFiles, ColouredBoxKeepsItsColourSizeAndOutwardNormals) {
  const Result<vrml::Model> result = roundTrip({coloured(box(2, 1, 0.5), Red)});
  ASSERT_EQ(result->Meshes.size(), 1u);
  const vrml::Mesh& mesh = result->Meshes[0];
  ASSERT_NE(meshOfColour(result.value(), Red), nullptr);
  EXPECT_EQ(mesh.triangleCount(), 12u);
  ASSERT_EQ(mesh.Normals.size(), mesh.Positions.size());
  expectBounds(result.value(), {0, 0, 0}, {2, 1, 0.5f});
  // Each corner's normal is unit length and points away from the centre through its triangle.
  const float centre[3] = {1, 0.5f, 0.25f};
  for (size_t t = 0; t < mesh.triangleCount(); ++t) {
    float mid[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k)
      for (int a = 0; a < 3; ++a) mid[a] += mesh.Positions[9 * t + 3 * k + a] / 3;
    for (int k = 0; k < 3; ++k) {
      const float* n = &mesh.Normals[9 * t + 3 * k];
      EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0f, 1e-4);
      EXPECT_GT(n[0] * (mid[0] - centre[0]) + n[1] * (mid[1] - centre[1]) + n[2] * (mid[2] - centre[2]), 0)
          << "triangle " << t;
    }
    // The winding agrees with the normals.
    const float* p = &mesh.Positions[9 * t];
    const float u[3] = {p[3] - p[0], p[4] - p[1], p[5] - p[2]}, v[3] = {p[6] - p[0], p[7] - p[1], p[8] - p[2]};
    const float cross[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const float* n = &mesh.Normals[9 * t];
    EXPECT_GT(cross[0] * n[0] + cross[1] * n[1] + cross[2] * n[2], 0) << "triangle " << t;
  }
}

TEST_F(StepFiles, FaceColourWinsOverTheSolidsColour) {
  Part part = coloured(box(1, 1, 1), Red);
  part.TopColoured = true;
  part.TopColour = Gold;
  const Result<vrml::Model> result = roundTrip({part});
  const vrml::Mesh* top = meshOfColour(result.value(), Gold);
  const vrml::Mesh* rest = meshOfColour(result.value(), Red);
  ASSERT_NE(top, nullptr);
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(top->triangleCount(), 2u);
  EXPECT_EQ(rest->triangleCount(), 10u);
  for (size_t i = 2; i < top->Positions.size(); i += 3) EXPECT_NEAR(top->Positions[i], 1.0f, 1e-5);
}

TEST_F(StepFiles, UncolouredShapeIsGrey) {
  const Result<vrml::Model> result = roundTrip({box(1, 1, 1)});
  ASSERT_EQ(result->Meshes.size(), 1u);
  EXPECT_NE(meshOfColour(result.value(), Rgb{0.8, 0.8, 0.8}), nullptr);
}

TEST_F(StepFiles, AssemblyKeepsEachComponentsPlacement) {
  // One box placed twice (the second turned a quarter about z), a cylinder raised.
  Placed first, second, raised;
  second.At[0] = 5, second.TurnZ = 90;
  raised.Part = 1, raised.At[1] = 5, raised.At[2] = 1;
  const Result<vrml::Model> result =
      roundTrip({coloured(box(1, 1, 1), Red), coloured(cylinder(0.5, 2), Blue)}, {first, second, raised});
  expectBounds(result.value(), {-0.5f, 0, 0}, {5, 5.5f, 3});
  const vrml::Mesh* boxes = meshOfColour(result.value(), Red);
  const vrml::Mesh* pin = meshOfColour(result.value(), Blue);
  ASSERT_NE(boxes, nullptr);
  ASSERT_NE(pin, nullptr);
  EXPECT_EQ(boxes->triangleCount(), 24u);
  // Every box corner lies in one of the two placed unit boxes: [0,1]^3 and, turned, x in [4,5], y in [0,1].
  for (size_t i = 0; i < boxes->Positions.size(); i += 3) {
    const float x = boxes->Positions[i], y = boxes->Positions[i + 1];
    const bool inFirst = x > -1e-4 && x < 1 + 1e-4 && y > -1e-4 && y < 1 + 1e-4;
    const bool inSecond = x > 4 - 1e-4 && x < 5 + 1e-4 && y > -1e-4 && y < 1 + 1e-4;
    EXPECT_TRUE(inFirst || inSecond) << x << "," << y;
  }
  for (size_t i = 0; i < pin->Positions.size(); i += 3) {
    EXPECT_LE(std::hypot(pin->Positions[i], pin->Positions[i + 1] - 5), 0.5 + 1e-4);
    EXPECT_GE(pin->Positions[i + 2], 1 - 1e-4);
  }
}

// A cylinder of each size stays round (many steps around its axis) and true
// (no vertex off the surface), and a large one does not cost more than it shows.
struct CurvedCase {
  const char* Name;
  double Radius, Height;
  size_t MaxTriangles;
};

class CurvedBodies : public StepFiles, public testing::WithParamInterface<CurvedCase> {};

TEST_P(CurvedBodies, StayRoundAndCheap) {
  const CurvedCase& c = GetParam();
  const Result<vrml::Model> result = roundTrip({cylinder(c.Radius, c.Height)});
  ASSERT_EQ(result->Meshes.size(), 1u);
  const vrml::Mesh& mesh = result->Meshes[0];
  EXPECT_LE(mesh.triangleCount(), c.MaxTriangles);
  std::set<long> steps;  // directions of the rim's vertices, in tenths of a degree
  for (size_t i = 0; i < mesh.Positions.size(); i += 3) {
    const double x = mesh.Positions[i], y = mesh.Positions[i + 1], r = std::hypot(x, y);
    EXPECT_LE(r, c.Radius * (1 + 1e-5));
    if (r > c.Radius * 0.999) steps.insert(std::lround(std::atan2(y, x) * 1800 / M_PI));
  }
  EXPECT_GE(steps.size(), 16u);
  // Round within the chordal deflection.
  const float deflection = float(step::Triangulation().deflectionFor(std::hypot(2 * c.Radius, 2 * c.Radius, c.Height)));
  expectBounds(result.value(), {float(-c.Radius), float(-c.Radius), 0},
               {float(c.Radius), float(c.Radius), float(c.Height)}, deflection + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CurvedBodies,
                         testing::Values(CurvedCase{"ChipSized", 0.25, 0.5, 400},
                                         CurvedCase{"ConnectorSized", 20, 30, 1000}),
                         [](const testing::TestParamInfo<CurvedCase>& info) { return info.param.Name; });

TEST_F(StepFiles, GzipCompressedStepReadsAsThePlainFile) {
  const std::string file = scratch.file("plain.step");
  std::string why;
  ASSERT_TRUE(step_fixtures::writeStep(file, {coloured(box(3, 2, 1), Blue)}, {}, why)) << why;
  const std::string plain = readAll(file);
  const Result<vrml::Model> fromPlain = step::readStep(plain);
  const Result<vrml::Model> fromPacked = step::readStep(gzipped(plain));
  ASSERT_TRUE(fromPacked.ok()) << fromPacked.message();
  ASSERT_EQ(fromPacked->Meshes.size(), fromPlain->Meshes.size());
  EXPECT_EQ(fromPacked->Meshes[0].Positions, fromPlain->Meshes[0].Positions);
}

TEST_F(StepFiles, IgesKeepsShapeAndColour) {
  const std::string file = scratch.file("model.igs");
  std::string why;
  ASSERT_TRUE(step_fixtures::writeIges(file, {coloured(box(2, 1, 0.5), Red)}, {}, why)) << why;
  const Result<vrml::Model> result = step::readIges(file);
  ASSERT_TRUE(result.ok()) << result.message();
  EXPECT_NE(meshOfColour(result.value(), Red), nullptr);
  expectBounds(result.value(), {0, 0, 0}, {2, 1, 0.5f});
  EXPECT_EQ(result->triangleCount(), 12u);
}

TEST_F(StepFiles, ReadingPrintsNothing) {
  const std::string file = scratch.file("quiet.step");
  std::string why;
  ASSERT_TRUE(step_fixtures::writeStep(file, {box(1, 1, 1)}, {}, why)) << why;
  const std::string bytes = readAll(file);
  testing::internal::CaptureStdout();
  const bool good = step::readStep(bytes).ok();
  const bool broken = step::readStep(bytes.substr(0, bytes.size() / 2)).ok();
  const bool missing = step::readIges(scratch.file("none.igs")).ok();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(good);
  EXPECT_FALSE(broken);
  EXPECT_FALSE(missing);
}

TEST_F(StepFiles, ThreadsReadingTheirOwnFilesGetWhatOneThreadGets) {
  std::vector<std::string> files;
  for (int i = 0; i < 6; ++i) {
    files.push_back(scratch.file("part" + std::to_string(i) + ".step"));
    std::string why;
    ASSERT_TRUE(step_fixtures::writeStep(files.back(), {coloured(cylinder(0.5 + i, 1 + i), Red), box(1, 2, i + 1)},
                                         {Placed{}, Placed{1, {3, 0, 0}, 0}}, why))
        << why;
  }
  std::vector<vrml::Model> alone;
  for (const std::string& file : files) alone.push_back(step::readStep(readAll(file)).value());
  std::vector<vrml::Model> together(files.size());
  std::vector<std::thread> threads;
  for (size_t t = 0; t < 3; ++t)
    threads.emplace_back([&, t] {
      for (size_t i = t; i < files.size(); i += 3) together[i] = step::readStep(readAll(files[i])).value();
    });
  for (std::thread& thread : threads) thread.join();
  for (size_t i = 0; i < files.size(); ++i) {
    ASSERT_EQ(together[i].Meshes.size(), alone[i].Meshes.size()) << i;
    for (size_t m = 0; m < alone[i].Meshes.size(); ++m)
      EXPECT_EQ(together[i].Meshes[m].Positions, alone[i].Meshes[m].Positions) << i;
  }
}

// Files that are no readable STEP: each is refused with a reason, nothing more.
struct BrokenCase {
  const char* Name;
  std::string Bytes;  // "VALID" stands for a whole valid file
  bool Truncate;      // keep the first half (of the packed bytes when packed)
  bool Pack;          // gzip it
  const char* Reason;  // part of the message, or empty for any
};

class BrokenStep : public StepFiles, public testing::WithParamInterface<BrokenCase> {};

const char* const WrongEntities =
    "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('x','',(''),(''),'','','');\n"
    "FILE_SCHEMA(('AUTOMOTIVE_DESIGN'));\nENDSEC;\nDATA;\n"
    "#1=CARTESIAN_POINT('',(0.,0.,0.));\n#2=MANIFOLD_SOLID_BREP('',#1);\n"
    "#3=ADVANCED_FACE('',(#2),#1,.T.);\n#4=SHAPE_REPRESENTATION('',(#2,#3),#1);\n"
    "#5=PRODUCT('a','a','',(#4));\nENDSEC;\nEND-ISO-10303-21;\n";

TEST_P(BrokenStep, IsRefusedWithAReason) {
  const BrokenCase& c = GetParam();
  std::string bytes = c.Bytes;
  if (bytes == "VALID") {
    const std::string file = scratch.file("valid.step");
    std::string why;
    ASSERT_TRUE(step_fixtures::writeStep(file, {coloured(box(1, 1, 1), Red)}, {}, why)) << why;
    bytes = readAll(file);
  }
  if (c.Pack) bytes = gzipped(bytes);
  if (c.Truncate) bytes.resize(bytes.size() / 2);
  const Result<vrml::Model> result = step::readStep(bytes);
  EXPECT_FALSE(result.ok());
  EXPECT_FALSE(result.message().empty());
  EXPECT_NE(result.message().find(c.Reason), std::string::npos) << result.message();
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenStep,
    testing::Values(BrokenCase{"Empty", "", false, false, "not a STEP file"},
                    BrokenCase{"NotStepAtAll", "#VRML V2.0 utf8\nShape {}\n", false, false, "not a STEP file"},
                    BrokenCase{"Truncated", "VALID", true, false, ""},
                    BrokenCase{"HeaderOnly", "ISO-10303-21;\nHEADER;\nENDSEC;\n", false, false, ""},
                    BrokenCase{"WrongEntityTypes", WrongEntities, false, false, ""},
                    BrokenCase{"BinaryNoise", std::string("ISO-10303-21;\n\x01\xff\x00\x7f#1=;;((", 24), false,
                               false, ""},
                    BrokenCase{"PackedGarbage", "\x1f\x8b\x08garbage", false, false, "cannot unpack"},
                    BrokenCase{"PackedTruncated", "VALID", true, true, "cannot unpack"},
                    BrokenCase{"PackedNotStep", "solid nothing\nendsolid\n", false, true, "not a STEP file"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.Name; });

TEST(StepFormat, ByExtensionInAnyCase) {
  const std::pair<const char*, step::Format> cases[] = {
      {"a/R_0402.step", step::Format::Step}, {"B.STP", step::Format::Step},   {"c.Stpz", step::Format::Step},
      {"d.iges", step::Format::Iges},        {"E.IGS", step::Format::Iges},   {"f.wrl", step::Format::Unknown},
      {"g.step/h", step::Format::Unknown},   {"step", step::Format::Unknown}, {"", step::Format::Unknown}};
  for (const auto& [name, format] : cases) EXPECT_EQ(step::formatOfName(name), format) << name;
}

}  // namespace
