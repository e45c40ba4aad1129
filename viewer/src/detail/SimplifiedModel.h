#pragma once
// What a part model is drawn with when it is small on the screen: its colour
// for a box over its bounds, and a simplified mesh (meshoptimizer), made once
// per model. Plain data: the drawing keeps any display lists of it.

#include <memory>
#include <mutex>
#include <unordered_map>

#include "vrml/VrmlModel.h"

struct SimplifiedModel {
  float Colour[4] = {0.5f, 0.5f, 0.5f, 1};  // the model's mean colour, weighted by area; alpha
  vrml::Model Mesh;                          // flat-shaded, same bounds and materials as the model
  // The simplified mesh's largest deviation from the model, as a fraction of
  // the model's extent; negative when simplifying saved nothing worth keeping
  // (Mesh is then empty).
  double Error = -1;
};

// Relative error a simplification may reach, as a fraction of the model's
// extent: a mesh drawn this small or smaller than 1 / kSimplifyError pixels
// is within a pixel of the model.
constexpr double kSimplifyError = 0.02;

// The simplified form of model. Meshes whose faces carry colours of their own
// are kept as they are.
SimplifiedModel simplifyModel(const vrml::Model& model);

// The simplified forms of the models of one shown board, each made on first
// use and kept with the model it was made of (so that its address is never
// taken by another model while kept). Safe to use from several threads.
class SimplifiedModels {
 public:
  const SimplifiedModel& of(const std::shared_ptr<const vrml::Model>& model);
  // Forgets every simplified model (and lets go of the models).
  void clear();

 private:
  struct Kept {
    std::shared_ptr<const vrml::Model> model;
    SimplifiedModel simplified;
  };
  std::mutex lock_;
  std::unordered_map<const vrml::Model*, std::unique_ptr<Kept>> made_;
};
