// The mesh sink on its own: how primitives become triangles, lines and
// points, the placement matrix, the millimetre scale and the grouping.

#include <gtest/gtest.h>

#include <cmath>

#include "scene/MeshSink.h"
#include "scene/RenderSettings.h"

namespace {

struct Corner {
  double x, y;
};

// n vertices on the unit circle (scene units), counter-clockwise.
void emitCircle(GeometrySink& sink, ScenePrimitive primitive, int n) {
  sink.begin(primitive);
  for (int k = 0; k < n; ++k) {
    const double a = 2 * 3.14159265358979323846 * k / n;
    sink.vertex({std::cos(a), std::sin(a), 0});
  }
  sink.end();
}

// Signed area in the xy plane of triangle t (three vertices from index i).
double signedArea(const std::vector<MeshVertex>& t, size_t i) {
  const float* a = t[i].position;
  const float* b = t[i + 1].position;
  const float* c = t[i + 2].position;
  return ((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2;
}

struct PrimitiveCase {
  const char* what;
  ScenePrimitive primitive;
  int vertices;
  size_t triangles, lines, points;
};

TEST(MeshSink, PrimitivesBecomeTrianglesLinesAndPoints) {
  const PrimitiveCase cases[] = {
      {"triangles, a spare vertex dropped", ScenePrimitive::Triangles, 7, 2, 0, 0},
      {"fan", ScenePrimitive::TriangleFan, 6, 4, 0, 0},
      {"strip", ScenePrimitive::TriangleStrip, 6, 4, 0, 0},
      {"lines, a spare vertex dropped", ScenePrimitive::Lines, 5, 0, 2, 0},
      {"points", ScenePrimitive::Points, 5, 0, 0, 5},
      {"fan too short for a triangle", ScenePrimitive::TriangleFan, 2, 0, 0, 0},
  };
  for (const PrimitiveCase& c : cases) {
    SCOPED_TRACE(c.what);
    MeshSink sink;
    emitCircle(sink, c.primitive, c.vertices);
    const SceneMesh& mesh = sink.mesh();
    ASSERT_EQ(mesh.groups.size(), 1u);
    const MeshGroup& g = mesh.groups[0];
    EXPECT_EQ(g.group.kind, SceneGroupKind::Other);
    EXPECT_EQ(g.triangles.size(), 3 * c.triangles);
    EXPECT_EQ(g.lines.size(), 2 * c.lines);
    EXPECT_EQ(g.points.size(), c.points);
  }
}

TEST(MeshSink, FansAndStripsKeepTheirFacing) {
  for (ScenePrimitive primitive : {ScenePrimitive::TriangleFan, ScenePrimitive::TriangleStrip}) {
    MeshSink sink;
    sink.begin(primitive);
    // A strip zig-zagging along x and a fan around the origin, both front
    // facing (counter-clockwise) in OpenGL's reading.
    const Corner strip[] = {{0, 0}, {0, -1}, {1, 0}, {1, -1}, {2, 0}, {2, -1}};
    const Corner fan[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    for (const Corner& p : primitive == ScenePrimitive::TriangleFan ? fan : strip) sink.vertex({p.x, p.y, 0});
    sink.end();
    const std::vector<MeshVertex>& t = sink.mesh().groups.at(0).triangles;
    ASSERT_EQ(t.size(), 12u);
    for (size_t i = 0; i < t.size(); i += 3) EXPECT_GT(signedArea(t, i), 0) << "triangle " << i / 3;
  }
}

TEST(MeshSink, PlacementColourAndNormalAreThoseInForceInMillimetres) {
  MeshSink sink;
  sink.color(0.25, 0.5, 0.75, 0.5);
  sink.normal({1, 0, 0});
  sink.translate(0.1, 0, 0);  // 10 mm
  sink.pushMatrix();
  sink.rotate(90, 0, 0, 1);
  sink.scale(2, 2, 2);
  sink.begin(ScenePrimitive::Points);
  sink.vertex({0.01, 0, 0.005});  // 1 mm along x, turned onto y and doubled
  sink.end();
  sink.popMatrix();
  sink.popMatrix();  // one pop too many changes nothing
  sink.begin(ScenePrimitive::Points);
  sink.vertex({0, 0, 0});
  sink.end();

  const std::vector<MeshVertex>& p = sink.mesh().groups.at(0).points;
  ASSERT_EQ(p.size(), 2u);
  const float expected[2][3] = {{10, 2, 1}, {10, 0, 0}};
  const float normals[2][3] = {{0, 1, 0}, {1, 0, 0}};
  for (int v = 0; v < 2; ++v)
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(p[v].position[k], expected[v][k], 1e-5) << v << " " << k;
      EXPECT_NEAR(p[v].normal[k], normals[v][k], 1e-6) << v << " " << k;
    }
  EXPECT_FLOAT_EQ(p[0].colour[0], 0.25f);
  EXPECT_FLOAT_EQ(p[0].colour[3], 0.5f);
}

TEST(MeshSink, GeometryGoesToTheInnermostGroupAndLikeGroupsJoin) {
  MeshSink sink;
  const SceneGroup r1 = {SceneGroupKind::Element, 0, 0, "R1", "10k"};
  const SceneGroup label = {SceneGroupKind::Label, 0, -1, "R1", "R1"};
  const SceneGroup top = {SceneGroupKind::Copper, 1, -1, "", ""};
  const SceneGroup bottom = {SceneGroupKind::Copper, 16, -1, "", ""};
  sink.beginGroup(top);
  emitCircle(sink, ScenePrimitive::Triangles, 3);
  sink.endGroup();
  sink.beginGroup(r1);
  emitCircle(sink, ScenePrimitive::Triangles, 3);
  sink.beginGroup(label);
  emitCircle(sink, ScenePrimitive::Lines, 2);
  sink.endGroup();
  emitCircle(sink, ScenePrimitive::Points, 1);
  sink.endGroup();
  sink.beginGroup(bottom);
  sink.endGroup();
  sink.beginGroup(top);
  emitCircle(sink, ScenePrimitive::Triangles, 3);
  sink.endGroup();

  const SceneMesh mesh = sink.take();
  EXPECT_TRUE(sink.mesh().groups.empty());
  ASSERT_EQ(mesh.groups.size(), 4u);
  const MeshGroup* copper = mesh.find(SceneGroupKind::Copper, 1);
  ASSERT_NE(copper, nullptr);
  EXPECT_EQ(copper->triangles.size(), 6u);
  const MeshGroup* element = mesh.element(0);
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->group.value, "10k");
  EXPECT_EQ(element->triangles.size(), 3u);
  EXPECT_EQ(element->points.size(), 1u);
  EXPECT_TRUE(element->lines.empty());
  const MeshGroup* text = mesh.find(SceneGroupKind::Label);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->lines.size(), 2u);
  ASSERT_NE(mesh.find(SceneGroupKind::Copper, 16), nullptr);
  EXPECT_EQ(mesh.find(SceneGroupKind::Body), nullptr);
  EXPECT_EQ(mesh.element(1), nullptr);
}

}  // namespace
