#pragma once
// A VRML 2.0 model reduced to what a part needs for drawing: triangle meshes
// in millimetres, one per shape, with their material. Transforms are applied.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vrml {

struct Material {
  float Diffuse[3] = {0.8f, 0.8f, 0.8f};
  float Specular[3] = {0, 0, 0};
  float Emissive[3] = {0, 0, 0};
  float Ambient = 0.2f;
  float Shininess = 0.2f;
  float Transparency = 0;
};

struct Mesh {
  Material Surface;
  // Three floats a vertex; every three vertices one triangle.
  std::vector<float> Positions;
  std::vector<float> Normals;
  size_t triangleCount() const { return Positions.size() / 9; }
};

struct Model {
  std::vector<Mesh> Meshes;
  float Min[3] = {0, 0, 0}, Max[3] = {0, 0, 0};  // bounds of every vertex, mm
  size_t triangleCount() const;
};

struct ReadResult {
  bool Ok = false;
  Model Data;
  size_t Line = 0;
  std::string Message;  // "line N: why" when !Ok
};

// One VRML unit is 0.1 inch in KiCad's model libraries.
constexpr double MillimetresPerUnit = 2.54;

// Vertices a model may expand to (shapes used many times count each time)
// before it is refused.
constexpr size_t DefaultMaxVertices = 12u * 1000 * 1000;

// Reads the bytes of a whole .wrl file ("#VRML V2.0 utf8").
ReadResult readModel(std::string_view bytes, size_t maxVertices = DefaultMaxVertices);

}  // namespace vrml
