#pragma once
// A VRML model (2.0 or 1.0, plain or gzip-compressed) reduced to what a part
// needs for drawing: triangle meshes in millimetres, one per shape, with their
// material and, where the file colours faces or vertices, a colour a vertex.
// Transforms are applied.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "result/Result.h"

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
  // Three floats (red, green, blue) a vertex when the file colours faces or
  // vertices with more than one colour; they stand for Surface.Diffuse.
  // Empty otherwise: every vertex has Surface.Diffuse.
  std::vector<float> Colours;
  size_t triangleCount() const { return Positions.size() / 9; }
};

struct Model {
  std::vector<Mesh> Meshes;
  float Min[3] = {0, 0, 0}, Max[3] = {0, 0, 0};  // bounds of every vertex, mm
  size_t triangleCount() const;
};

// One VRML unit is 0.1 inch in KiCad's model libraries.
constexpr double MillimetresPerUnit = 2.54;

// Vertices a model may expand to (shapes used many times count each time)
// before it is refused.
constexpr size_t DefaultMaxVertices = 12u * 1000 * 1000;

// What one file may cost before it is refused.
struct Limits {
  size_t Vertices = DefaultMaxVertices;
  // Nodes visited while the model is expanded (DEF/USE repeats count each
  // time): bounds the work of a small file that uses its parts many times.
  size_t Nodes = 2u * 1000 * 1000;
  // Bytes a gzip-compressed file may inflate to (the largest models of
  // KiCad's library are under 8 MB).
  size_t InflatedBytes = 256u * 1024 * 1024;
};

// Reads the bytes of a whole .wrl or .wrz file ("#VRML V2.0 utf8" or
// "#VRML V1.0 ascii", either of them gzip-compressed), or fails with "line
// N: why". warnings, when given, receives the things in a model that was
// read but are not drawn ("line N: Extrusion geometry is not drawn"), each
// kind once.
Result<Model> readModel(std::string_view bytes, const Limits& limits = Limits(),
                        std::vector<std::string>* warnings = nullptr);

}  // namespace vrml
