// Every model file of the asset folder, read with the viewer's XGL reader:
// nothing is skipped, every reference resolves, and every face is a proper
// triangle wound outwards (its face normal agrees with its corner normals).

#include <cmath>
#include <set>

#include "asset_fixture.h"
#include "models/XGLModel.h"

using namespace asset_test;

namespace {

struct Vec {
  double x, y, z;
};
Vec operator-(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec cross(const Vec& a, const Vec& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(const Vec& a) { return std::sqrt(dot(a, a)); }
Vec vec(const XGLVector& v) { return {v.X, v.Y, v.Z}; }

// The entry of list at position ref, when it carries that id.
const XGLVector* resolve(const ResizeableArray<XGLVector*>& list, int ref) {
  if (ref < 0 || static_cast<uint32_t>(ref) >= list.count()) return nullptr;
  const XGLVector* v = list.get(static_cast<uint32_t>(ref));
  return v->Id == ref ? v : nullptr;
}

bool hasMaterial(const XGLMesh& mesh, int id) {
  for (const XGLMaterial* m : mesh.Materials)
    if (m->Id == id) return true;
  return false;
}

bool hasMesh(const XGLModel& model, int id) {
  for (const XGLMesh* m : model.Meshes)
    if (m->Id == id) return true;
  return false;
}

class ModelAssetTest : public AssetTest {};

TEST_F(ModelAssetTest, FolderHoldsFontUnknownAndPackageModels) {
  const std::vector<std::string> names = modelNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "font"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "unknown"), names.end());
  EXPECT_GE(names.size(), 12u);
}

TEST_F(ModelAssetTest, EveryRecordOfTheFileIsRead) {
  for (const std::string& name : modelNames()) {
    SCOPED_TRACE(name);
    std::string text;
    ASSERT_TRUE(readFile(assetDir() + "/" + name + ".xgl", text));
    XGLModel model;
    ASSERT_TRUE(model.load(name.c_str(), folders()));
    EXPECT_STREQ(model.Name, name.c_str());
    size_t points = 0, normals = 0, faces = 0, materials = 0;
    for (const XGLMesh* mesh : model.Meshes) {
      points += mesh->Points.count();
      normals += mesh->Normals.count();
      faces += mesh->Faces.count();
      materials += mesh->Materials.count();
    }
    EXPECT_EQ(model.Meshes.count(), countOf(text, "<MESH "));
    EXPECT_EQ(points, countOf(text, "<P "));
    EXPECT_EQ(normals, countOf(text, "<N "));
    EXPECT_EQ(faces, countOf(text, "<F>"));
    EXPECT_EQ(materials, countOf(text, "<MAT "));
    EXPECT_EQ(model.Objects.count(), countOf(text, "<OBJECT>"));
    EXPECT_EQ(model.Texts.count(), countOf(text, "<TEXT>"));
    EXPECT_GT(model.Objects.count(), 0u);
  }
}

TEST_F(ModelAssetTest, EveryReferenceResolves) {
  for (const std::string& name : modelNames()) {
    SCOPED_TRACE(name);
    XGLModel model;
    ASSERT_TRUE(model.load(name.c_str(), folders()));
    for (const XGLObject* object : model.Objects) EXPECT_TRUE(hasMesh(model, object->MeshRef));
    std::set<int> meshIds;
    for (const XGLMesh* mesh : model.Meshes) {
      EXPECT_TRUE(meshIds.insert(mesh->Id).second) << "mesh id " << mesh->Id << " twice";
      int face = 0;
      for (const XGLFace* f : mesh->Faces) {
        SCOPED_TRACE("mesh " + std::to_string(mesh->Id) + " face " + std::to_string(face++));
        for (int k = 0; k < 3; ++k) {
          EXPECT_NE(resolve(mesh->Points, f->PointRef[k]), nullptr);
          EXPECT_NE(resolve(mesh->Normals, f->NormalRef[k]), nullptr);
        }
        // Faces without a material take the label colour (glyphs); a named
        // material must exist.
        if (f->MaterialRef != XGLNoId) {
          EXPECT_TRUE(hasMaterial(*mesh, f->MaterialRef));
        }
      }
    }
  }
}

TEST_F(ModelAssetTest, FacesAreProperAndWoundOutwards) {
  for (const std::string& name : modelNames()) {
    SCOPED_TRACE(name);
    XGLModel model;
    ASSERT_TRUE(model.load(name.c_str(), folders()));
    double volume = 0;
    for (const XGLMesh* mesh : model.Meshes) {
      int index = 0;
      for (const XGLFace* f : mesh->Faces) {
        SCOPED_TRACE("mesh " + std::to_string(mesh->Id) + " face " + std::to_string(index++));
        const XGLVector* p[3];
        const XGLVector* n[3];
        for (int k = 0; k < 3; ++k) {
          p[k] = resolve(mesh->Points, f->PointRef[k]);
          n[k] = resolve(mesh->Normals, f->NormalRef[k]);
        }
        ASSERT_TRUE(p[0] && p[1] && p[2] && n[0] && n[1] && n[2]);
        const Vec a = vec(*p[0]), b = vec(*p[1]), c = vec(*p[2]);
        // The viewer's face normal: (B - A) x (C - B).
        const Vec normal = cross(b - a, c - b);
        const double area2 = length(normal);
        ASSERT_GT(area2, 1e-7) << "degenerate face";
        for (int k = 0; k < 3; ++k) {
          const Vec corner = vec(*n[k]);
          ASSERT_GT(length(corner), 0.99);
          EXPECT_GT(dot(normal, corner) / (area2 * length(corner)), 0.5)
              << "face normal and corner normal " << k << " disagree";
        }
        volume += dot(a, cross(b, c)) / 6;
      }
    }
    // Outward winding encloses a positive volume.
    EXPECT_GT(volume, 0);
  }
}

TEST_F(ModelAssetTest, PackageModelsStandOnTheBoardAtTheirOrigin) {
  for (const std::string& name : modelNames()) {
    if (name == "font") continue;
    SCOPED_TRACE(name);
    XGLModel model;
    ASSERT_TRUE(model.load(name.c_str(), folders()));
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9, maxZ = -1e9;
    for (const XGLMesh* mesh : model.Meshes) {
      for (const XGLVector* p : mesh->Points) {
        minX = std::min(minX, p->X);
        maxX = std::max(maxX, p->X);
        minY = std::min(minY, p->Y);
        maxY = std::max(maxY, p->Y);
        maxZ = std::max(maxZ, p->Z);
      }
    }
    // Millimetres: parts a few millimetres across, around the placement point.
    EXPECT_LT(minX, 0);
    EXPECT_GT(maxX, 0);
    EXPECT_LT(minY, 0);
    EXPECT_GT(maxY, 0);
    EXPECT_GT(maxZ, 0.4);
    EXPECT_LT(maxX - minX, 25);
    EXPECT_LT(maxY - minY, 25);
    EXPECT_LT(maxZ, 25);
  }
}

TEST_F(ModelAssetTest, UnknownIsALabelledBox) {
  XGLModel model;
  ASSERT_TRUE(model.load("unknown", folders()));
  ASSERT_EQ(model.Texts.count(), 1u);
  EXPECT_STREQ(model.Texts.get(0)->Text, "?");
  ASSERT_EQ(model.Meshes.count(), 1u);
  EXPECT_EQ(model.Meshes.get(0)->Faces.count(), 12u);
}

}  // namespace
