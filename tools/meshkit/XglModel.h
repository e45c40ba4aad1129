#pragma once
// A whole model file: meshes, the objects that place them, and labels.
#include <string>
#include <vector>

#include "Mesh.h"
#include "Vec3.h"

// A TEXT element. "NAME" and "VALUE" show the element's name and value. The
// label starts at location and runs along its +x axis, 0.8 mm per character at
// size 1, glyphs rising along +y; rotation (radians about x, y, z) turns it.
struct ModelLabel {
  std::string text;
  Vec3 location;
  Vec3 rotation;
  Vec3 size{1, 1, 1};
  Vec3 colour{1, 1, 1};
};

struct ModelObject {
  int meshRef = 0;
  Vec3 position;
};

class XglModel {
 public:
  // Adds a mesh with the given id; the reference stays valid until the next call.
  Mesh& addMesh(int id);
  void addObject(int meshRef, const Vec3& position = {});
  void addLabel(const ModelLabel& label) { labels_.push_back(label); }

  const std::vector<Mesh>& meshes() const { return meshes_; }

  // The complete file text, and writing it to path (false when that fails).
  std::string text() const;
  bool save(const std::string& path) const;

 private:
  std::vector<Mesh> meshes_;
  std::vector<ModelObject> objects_;
  std::vector<ModelLabel> labels_;
};
