#include "commands/GltfScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

#include <meshoptimizer.h>

#include "scene/ColumnMatrix.h"
#include "units/Units.h"

namespace {

constexpr double kMetresPerMm = units::kMetresPerMm;

// glTF colour factors are linear; the board's colours are display (sRGB) values.
double linearFromDisplay(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

using Colour = std::array<float, 4>;

Colour colourOf(const MeshVertex& v) { return {v.colour[0], v.colour[1], v.colour[2], v.colour[3]}; }

// Collects the binary buffer, its views, accessors, materials and meshes.
class SceneBuilder {
 public:
  SceneBuilder(tinygltf::Model& model, GltfOrigin origin) : model_(model), origin_(origin) {
    model_.buffers.emplace_back();
  }

  // Adds one mesh holding the group's geometry, split by primitive kind and
  // colour; -1 when the group has none. Positions are taken about the board's
  // middle, or, for a shared model kept in its own frame, about its own origin.
  int addMesh(const MeshGroup& group, const std::string& name, bool aboutBoardMiddle = true) {
    active_ = aboutBoardMiddle ? origin_ : GltfOrigin();
    tinygltf::Mesh mesh;
    mesh.name = name;
    addPrimitives(mesh, group.triangles, TINYGLTF_MODE_TRIANGLES, name);
    addPrimitives(mesh, group.lines, TINYGLTF_MODE_LINE, name);
    addPrimitives(mesh, group.points, TINYGLTF_MODE_POINTS, name);
    if (mesh.primitives.empty()) return -1;
    model_.meshes.push_back(std::move(mesh));
    return static_cast<int>(model_.meshes.size() - 1);
  }

  void finish() { model_.buffers[0].data = std::move(data_); }

 private:
  void addPrimitives(tinygltf::Mesh& mesh, const std::vector<MeshVertex>& vertices, int mode,
                     const std::string& owner) {
    // Runs of one colour, in the order the colours first appear.
    std::vector<Colour> order;
    std::map<Colour, std::vector<const MeshVertex*>> byColour;
    const size_t step = mode == TINYGLTF_MODE_TRIANGLES ? 3 : mode == TINYGLTF_MODE_LINE ? 2 : 1;
    for (size_t i = 0; i + step <= vertices.size(); i += step) {
      // A triangle or segment keeps the colour of its first corner.
      Colour colour = colourOf(vertices[i]);
      auto& list = byColour[colour];
      if (list.empty()) order.push_back(colour);
      for (size_t k = 0; k < step; ++k) list.push_back(&vertices[i + k]);
    }
    for (const Colour& colour : order) {
      const auto& list = byColour[colour];
      tinygltf::Primitive primitive;
      primitive.mode = mode;
      primitive.material = material(colour, owner);
      addIndexedVertices(primitive, list, mode == TINYGLTF_MODE_TRIANGLES);
      mesh.primitives.push_back(std::move(primitive));
    }
  }

  // Gives the primitive the corners of list as indices into its vertices,
  // each distinct position (with its normal) kept once: a board's sheets
  // share most corners between triangles, so the file shrinks by about half.
  void addIndexedVertices(tinygltf::Primitive& primitive, const std::vector<const MeshVertex*>& list,
                          bool withNormals) {
    const size_t corners = list.size();
    const std::vector<float> position = positionValues(list);
    std::vector<float> normal;
    if (withNormals) normal = normalValues(list);
    std::vector<meshopt_Stream> streams{{position.data(), 3 * sizeof(float), 3 * sizeof(float)}};
    if (withNormals) streams.push_back({normal.data(), 3 * sizeof(float), 3 * sizeof(float)});
    std::vector<unsigned int> remap(corners);
    const size_t kept =
        meshopt_generateVertexRemapMulti(remap.data(), nullptr, corners, corners, streams.data(), streams.size());
    std::vector<float> keptPositions(kept * 3), keptNormals(withNormals ? kept * 3 : 0);
    meshopt_remapVertexBuffer(keptPositions.data(), position.data(), corners, 3 * sizeof(float), remap.data());
    if (withNormals)
      meshopt_remapVertexBuffer(keptNormals.data(), normal.data(), corners, 3 * sizeof(float), remap.data());
    primitive.attributes["POSITION"] = addVec3(keptPositions, kept);
    setBounds(primitive.attributes["POSITION"], keptPositions);
    if (withNormals) primitive.attributes["NORMAL"] = addVec3(keptNormals, kept);
    primitive.indices = addIndices(remap, kept);
  }

  // (x, y, z) in board millimetres becomes (x, z, -y) in metres about the origin.
  std::array<float, 3> place(const float* p) const {
    return {static_cast<float>((p[0] - active_.x) * kMetresPerMm), static_cast<float>(p[2] * kMetresPerMm),
            static_cast<float>(-(p[1] - active_.y) * kMetresPerMm)};
  }

  std::vector<float> positionValues(const std::vector<const MeshVertex*>& list) const {
    std::vector<float> values;
    values.reserve(list.size() * 3);
    for (const MeshVertex* v : list) {
      const auto p = place(v->position);
      values.insert(values.end(), p.begin(), p.end());
    }
    return values;
  }

  void setBounds(int accessor, const std::vector<float>& values) {
    std::vector<double> lo(3, HUGE_VAL), hi(3, -HUGE_VAL);
    for (size_t i = 0; i + 2 < values.size(); i += 3)
      for (size_t k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], double(values[i + k]));
        hi[k] = std::max(hi[k], double(values[i + k]));
      }
    model_.accessors[static_cast<size_t>(accessor)].minValues = lo;
    model_.accessors[static_cast<size_t>(accessor)].maxValues = hi;
  }

  std::vector<float> normalValues(const std::vector<const MeshVertex*>& list) const {
    std::vector<float> values;
    values.reserve(list.size() * 3);
    for (size_t i = 0; i < list.size(); ++i) {
      const float* n = list[i]->normal;
      double x = n[0], y = n[2], z = -n[1];
      double length = std::sqrt(x * x + y * y + z * z);
      if (!(length > 1e-12) || !std::isfinite(length)) {
        // glTF wants unit normals: a vertex without one takes its face's.
        const size_t first = i - i % 3;
        auto a = place(list[first]->position), b = place(list[first + 1]->position),
             c = place(list[first + 2]->position);
        double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        double w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        x = u[1] * w[2] - u[2] * w[1];
        y = u[2] * w[0] - u[0] * w[2];
        z = u[0] * w[1] - u[1] * w[0];
        length = std::sqrt(x * x + y * y + z * z);
        if (!(length > 0) || !std::isfinite(length)) x = 0, z = 0, y = length = 1;
      }
      values.push_back(static_cast<float>(x / length));
      values.push_back(static_cast<float>(y / length));
      values.push_back(static_cast<float>(z / length));
    }
    return values;
  }

  // Appends bytes to the buffer as a view of its own, four-byte aligned.
  int addView(const void* values, size_t byteLength, int target) {
    data_.resize((data_.size() + 3) / 4 * 4);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = data_.size();
    view.byteLength = byteLength;
    view.target = target;
    const auto* bytes = static_cast<const unsigned char*>(values);
    data_.insert(data_.end(), bytes, bytes + byteLength);
    model_.bufferViews.push_back(view);
    return static_cast<int>(model_.bufferViews.size() - 1);
  }

  // The indices as 16-bit values when every vertex fits, else 32-bit.
  int addIndices(const std::vector<unsigned int>& indices, size_t vertices) {
    tinygltf::Accessor accessor;
    if (vertices <= 0xffff) {
      const std::vector<unsigned short> shorts(indices.begin(), indices.end());
      accessor.bufferView =
          addView(shorts.data(), shorts.size() * sizeof(unsigned short), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
      accessor.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
    } else {
      accessor.bufferView =
          addView(indices.data(), indices.size() * sizeof(unsigned int), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
      accessor.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
    }
    accessor.count = indices.size();
    accessor.type = TINYGLTF_TYPE_SCALAR;
    model_.accessors.push_back(accessor);
    return static_cast<int>(model_.accessors.size() - 1);
  }

  int addVec3(const std::vector<float>& values, size_t count) {
    tinygltf::Accessor accessor;
    accessor.bufferView = addView(values.data(), values.size() * sizeof(float), TINYGLTF_TARGET_ARRAY_BUFFER);
    accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    accessor.count = count;
    accessor.type = TINYGLTF_TYPE_VEC3;
    model_.accessors.push_back(accessor);
    return static_cast<int>(model_.accessors.size() - 1);
  }

  // One material per colour, named after the first node that uses it.
  int material(const Colour& colour, const std::string& owner) {
    auto found = materials_.find(colour);
    if (found != materials_.end()) return found->second;
    tinygltf::Material m;
    m.name = owner;
    m.pbrMetallicRoughness.baseColorFactor = {linearFromDisplay(colour[0]), linearFromDisplay(colour[1]),
                                              linearFromDisplay(colour[2]), colour[3]};
    m.pbrMetallicRoughness.metallicFactor = 0.0;
    m.pbrMetallicRoughness.roughnessFactor = 0.6;
    // Models and the body are seen from both sides in the viewer.
    m.doubleSided = true;
    if (colour[3] < 1.0f) m.alphaMode = "BLEND";
    model_.materials.push_back(m);
    const int index = static_cast<int>(model_.materials.size() - 1);
    materials_[colour] = index;
    return index;
  }

  tinygltf::Model& model_;
  GltfOrigin origin_;
  GltfOrigin active_;  // the origin of the mesh being added
  std::vector<unsigned char> data_;
  std::map<Colour, int> materials_;
};

// The node matrix of a shared model drawn with placement (board
// millimetres): its mesh holds the model's millimetres turned into glTF's
// frame (metres, Y up), so the node turns them back, places them and turns
// the result into the scene's frame about the board's middle.
std::vector<double> instanceMatrix(const double placement[16], GltfOrigin origin) {
  const double k = kMetresPerMm;
  // (x, y, z) millimetres -> (k (x - ox), k z, -k (y - oy)) metres.
  const double toScene[16] = {k, 0, 0, 0, 0, 0, -k, 0, 0, k, 0, 0, -k * origin.x, 0, k * origin.y, 1};
  // Its inverse without the origin: (X, Y, Z) metres -> (X / k, -Z / k, Y / k).
  const double fromGltf[16] = {1 / k, 0, 0, 0, 0, 0, 1 / k, 0, 0, -1 / k, 0, 0, 0, 0, 0, 1};
  double placed[16], matrix[16];
  multiplyColumnMatrices(placement, fromGltf, placed);
  multiplyColumnMatrices(toScene, placed, matrix);
  return std::vector<double>(matrix, matrix + 16);
}

int addNode(tinygltf::Model& model, const std::string& name, int mesh) {
  tinygltf::Node node;
  node.name = name;
  node.mesh = mesh;
  model.nodes.push_back(node);
  return static_cast<int>(model.nodes.size() - 1);
}

}  // namespace

std::string copperNodeName(int layer) { return "copper layer " + std::to_string(layer); }

tinygltf::Model gltfScene(const SceneMesh& mesh, const std::string& boardName, GltfOrigin origin) {
  tinygltf::Model model;
  model.asset.version = "2.0";
  model.asset.generator = "tarvik3d";
  SceneBuilder builder(model, origin);

  const int root = addNode(model, boardName.empty() ? "board" : boardName, -1);
  std::vector<int> children;
  std::map<std::string, int> elementNodes;  // the first node of each element name
  std::vector<std::pair<const MeshGroup*, std::string>> labels;
  constexpr int kNotMade = -2;
  std::vector<int> sharedMeshes(mesh.models.size(), kNotMade);  // glTF mesh of each shared model

  for (const MeshGroup& group : mesh.groups) {
    const SceneGroup& g = group.group;
    std::string name;
    switch (g.kind) {
      case SceneGroupKind::Body:
        name = "body";
        break;
      case SceneGroupKind::Copper:
        name = copperNodeName(g.layer);
        break;
      case SceneGroupKind::Element:
        name = g.name;
        break;
      case SceneGroupKind::Label:
        labels.emplace_back(&group, "label " + g.value);
        continue;
      case SceneGroupKind::Mask:
        name = g.layer == 16 ? "solder mask bottom" : "solder mask top";
        break;
      case SceneGroupKind::Silkscreen:
        name = g.layer == 16 ? "silkscreen bottom" : "silkscreen top";
        break;
      case SceneGroupKind::Holes:
        name = "holes";
        break;
      case SceneGroupKind::Other:
        name = "other";
        break;
    }
    const int node = addNode(model, name, builder.addMesh(group, name));
    if (g.kind == SceneGroupKind::Element) {
      tinygltf::Value::Object extras;
      extras["value"] = tinygltf::Value(g.value);
      model.nodes[node].extras = tinygltf::Value(extras);
      elementNodes.emplace(g.name, node);
    }
    // Each shared model is one mesh, made when a part first uses it; its
    // drawings are child nodes that place it.
    for (const MeshInstance& instance : group.instances) {
      if (instance.model < 0 || static_cast<size_t>(instance.model) >= mesh.models.size()) continue;
      const size_t index = static_cast<size_t>(instance.model);
      int& shared = sharedMeshes[index];
      if (shared == kNotMade) shared = builder.addMesh(mesh.models[index], name + " model", false);
      if (shared < 0) continue;
      const int child = addNode(model, name + " model", shared);
      model.nodes[child].matrix = instanceMatrix(instance.matrix, origin);
      model.nodes[node].children.push_back(child);
    }
    if (model.nodes[node].mesh >= 0 || !model.nodes[node].children.empty() || g.kind == SceneGroupKind::Element)
      children.push_back(node);
  }
  // Labels hang below the element they are written on.
  for (const auto& label : labels) {
    const int labelMesh = builder.addMesh(*label.first, label.second);
    if (labelMesh < 0) continue;
    const int node = addNode(model, label.second, labelMesh);
    auto owner = elementNodes.find(label.first->group.name);
    if (owner != elementNodes.end())
      model.nodes[owner->second].children.push_back(node);
    else
      children.push_back(node);
  }
  model.nodes[root].children = children;
  builder.finish();
  if (model.buffers[0].data.empty()) model.buffers.clear();

  tinygltf::Scene scene;
  scene.name = model.nodes[root].name;
  scene.nodes.push_back(root);
  model.scenes.push_back(scene);
  model.defaultScene = 0;
  return model;
}

bool glbBytes(const tinygltf::Model& model, std::string& bytes) {
  std::ostringstream stream;
  tinygltf::TinyGLTF writer;
  if (!writer.WriteGltfSceneToStream(&model, stream, false, true)) return false;
  bytes = stream.str();
  return true;
}
