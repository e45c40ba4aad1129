// Simplified forms of part models: a finely cut box shrinks to a few
// triangles within its bounds and error; colours are averaged by area; what
// cannot shrink, or carries colours of its own, is kept as it is.

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "detail/SimplifiedModel.h"

namespace {

void addTriangle(vrml::Mesh& mesh, const float* a, const float* b, const float* c) {
  for (const float* p : {a, b, c}) mesh.Positions.insert(mesh.Positions.end(), p, p + 3);
}

// The box lo..hi with each face cut into n by n squares (two triangles each),
// outward-facing, with a normal per corner.
vrml::Mesh cutBox(const float lo[3], const float hi[3], int n) {
  vrml::Mesh mesh;
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      auto at = [&](int i, int j, float* p) {
        p[axis] = side ? hi[axis] : lo[axis];
        p[u] = lo[u] + (hi[u] - lo[u]) * i / n;
        p[v] = lo[v] + (hi[v] - lo[v]) * j / n;
      };
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
          float a[3], b[3], c[3], d[3];
          at(i, j, a);
          at(i + 1, j, b);
          at(i + 1, j + 1, c);
          at(i, j + 1, d);
          if (side) {
            addTriangle(mesh, a, b, c);
            addTriangle(mesh, a, c, d);
          } else {
            addTriangle(mesh, a, c, b);
            addTriangle(mesh, a, d, c);
          }
        }
    }
  for (size_t k = 0; k < mesh.Positions.size(); k += 3) mesh.Normals.insert(mesh.Normals.end(), {0, 0, 1});
  return mesh;
}

vrml::Model modelOf(std::vector<vrml::Mesh> meshes) {
  vrml::Model model;
  model.Meshes = std::move(meshes);
  bool first = true;
  for (const vrml::Mesh& mesh : model.Meshes)
    for (size_t i = 0; i + 2 < mesh.Positions.size(); i += 3)
      for (int k = 0; k < 3; ++k) {
        model.Min[k] = first ? mesh.Positions[i + k] : std::min(model.Min[k], mesh.Positions[i + k]);
        model.Max[k] = first ? mesh.Positions[i + k] : std::max(model.Max[k], mesh.Positions[i + k]);
        first = first && k < 2;
      }
  return model;
}

TEST(SimplifiedModel, ACutBoxShrinksWithinItsBoundsAndError) {
  const float lo[3] = {-2, -1, 0}, hi[3] = {2, 1, 1.5f};
  const vrml::Model model = modelOf({cutBox(lo, hi, 10)});
  ASSERT_EQ(model.triangleCount(), 1200u);
  const SimplifiedModel simple = simplifyModel(model);
  ASSERT_GE(simple.Error, 0);
  EXPECT_LE(simple.Error, kSimplifyError);
  EXPECT_GE(simple.Mesh.triangleCount(), 4u);
  EXPECT_LE(simple.Mesh.triangleCount(), 100u);
  ASSERT_EQ(simple.Mesh.Meshes.size(), 1u);
  const vrml::Mesh& mesh = simple.Mesh.Meshes[0];
  EXPECT_EQ(mesh.Normals.size(), mesh.Positions.size());
  for (size_t i = 0; i < mesh.Positions.size(); ++i) {
    EXPECT_GE(mesh.Positions[i], lo[i % 3] - 1e-4f);
    EXPECT_LE(mesh.Positions[i], hi[i % 3] + 1e-4f);
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(simple.Mesh.Min[k], model.Min[k]);
    EXPECT_EQ(simple.Mesh.Max[k], model.Max[k]);
  }
}

TEST(SimplifiedModel, ColourIsTheMeanByAreaAndOwnColoursAreKept) {
  const float lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1}, lo2[3] = {2, 0, 0}, hi2[3] = {4, 2, 2};
  vrml::Mesh red = cutBox(lo, hi, 4), blue = cutBox(lo2, hi2, 4);  // areas 6 and 24
  red.Surface.Diffuse[0] = 1, red.Surface.Diffuse[1] = 0, red.Surface.Diffuse[2] = 0;
  blue.Surface.Diffuse[0] = 0, blue.Surface.Diffuse[1] = 0, blue.Surface.Diffuse[2] = 1;
  blue.Surface.Transparency = 0.5f;
  vrml::Mesh painted = cutBox(lo, hi, 4);
  painted.Colours.assign(painted.Positions.size(), 0.25f);
  const vrml::Model model = modelOf({red, blue, painted});
  const SimplifiedModel simple = simplifyModel(model);
  // red 6, blue 24, painted (grey 0.25) 6: of 36.
  EXPECT_NEAR(simple.Colour[0], (6.0 + 6 * 0.25) / 36, 1e-5);
  EXPECT_NEAR(simple.Colour[1], 6 * 0.25 / 36, 1e-5);
  EXPECT_NEAR(simple.Colour[2], (24.0 + 6 * 0.25) / 36, 1e-5);
  EXPECT_NEAR(simple.Colour[3], (6 + 24 * 0.5 + 6) / 36.0, 1e-5);
  ASSERT_EQ(simple.Mesh.Meshes.size(), 3u);
  EXPECT_LT(simple.Mesh.Meshes[0].triangleCount(), red.triangleCount());
  EXPECT_LT(simple.Mesh.Meshes[1].triangleCount(), blue.triangleCount());
  EXPECT_EQ(simple.Mesh.Meshes[2].Positions, painted.Positions);
  EXPECT_EQ(simple.Mesh.Meshes[2].Colours, painted.Colours);
}

TEST(SimplifiedModel, NothingToGainGivesNoMesh) {
  const float lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
  vrml::Mesh flat;
  const float a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0};
  addTriangle(flat, a, b, c);
  const struct {
    const char* what;
    vrml::Model model;
  } cases[] = {
      {"no meshes", vrml::Model()},
      {"one triangle", modelOf({flat})},
      {"a plain box", modelOf({cutBox(lo, hi, 1)})},
      {"positions cut short", modelOf({[] {
         vrml::Mesh m;
         m.Positions = {0, 0, 0, 1, 0, 0, 0, 1};
         return m;
       }()})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SimplifiedModel simple = simplifyModel(c.model);
    EXPECT_LT(simple.Error, 0);
    EXPECT_TRUE(simple.Mesh.Meshes.empty());
  }
}

TEST(SimplifiedModel, MadeOnceAndKeptWithItsModel) {
  const float lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
  auto model = std::make_shared<const vrml::Model>(modelOf({cutBox(lo, hi, 8)}));
  std::weak_ptr<const vrml::Model> watch = model;
  SimplifiedModels store;
  const SimplifiedModel* seen[2] = {nullptr, nullptr};
  std::thread other([&] { seen[0] = &store.of(model); });
  seen[1] = &store.of(model);
  other.join();
  EXPECT_EQ(seen[0], seen[1]);
  model.reset();
  EXPECT_FALSE(watch.expired()) << "the store keeps the model it simplified";
  store.clear();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
