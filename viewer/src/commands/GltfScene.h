#pragma once
// The board's geometry as a glTF 2.0 scene: one root node named after the
// board holding a node for the body, one per copper layer and one per element
// (named by the element, its value in the node's extras, its labels as child
// nodes). Coordinates become metres with Y up (the board's top faces +Y);
// each colour drawn becomes one material. Primitives are indexed, each
// distinct corner stored once.

#include <tiny_gltf.h>

#include <string>

#include "scene/SceneMesh.h"

// Where the board's middle lies, in board millimetres: it becomes the origin.
struct GltfOrigin {
  double x = 0;
  double y = 0;
};

// Builds the scene of mesh (positions in board millimetres). Empty groups give
// nodes without a mesh. A shared model of mesh.models becomes one glTF mesh,
// placed under each part that draws it by a child node ("NAME model").
tinygltf::Model gltfScene(const SceneMesh& mesh, const std::string& boardName, GltfOrigin origin);

// The node name given to a copper layer's node ("copper layer 1").
std::string copperNodeName(int layer);

// Serialises model as binary glTF (.glb) bytes. False when tinygltf fails.
bool glbBytes(const tinygltf::Model& model, std::string& bytes);
