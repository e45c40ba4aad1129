#pragma once
// STEP and IGES models read through OpenCASCADE's document readers, with the
// colours of their solids and faces, triangulated into the meshes the drawing
// uses (millimetres, one mesh a colour). Assemblies keep their placements.

#include <cstddef>
#include <string>
#include <string_view>

#include "vrml/VrmlModel.h"

namespace step {

// How finely curved surfaces are cut into triangles. The chordal deflection
// follows the part's size: a share of its bounding box's diagonal, kept
// between the two limits, so a 0402 resistor stays smooth and a long
// connector stays cheap.
struct Triangulation {
  double RelativeDeflection = 0.002;  // of the bounding box's diagonal
  double MinDeflection = 0.002;       // mm
  double MaxDeflection = 0.1;         // mm
  double AngularDeflection = 0.35;    // radians between neighbouring normals (about 18 steps a circle)
  size_t MaxVertices = vrml::DefaultMaxVertices;

  // The chordal deflection (mm) for a part whose bounding box has this diagonal (mm).
  double deflectionFor(double diagonal) const;
  // The settings as text, for keys of stored results.
  std::string describe() const;
};

// Changes whenever the reader would make different meshes from the same file.
constexpr int ReaderVersion = 1;

enum class Format { Unknown, Step, Iges };

// The format a model file name stands for: .step, .stp and .stpz (gzip-compressed
// STEP) are Step, .iges and .igs are Iges, in any letter case.
Format formatOfName(std::string_view fileName);

// True when the bytes begin like a plain STEP file ("ISO-10303-21").
bool looksLikeStep(std::string_view bytes);

// A STEP file's bytes, plain or gzip-compressed, or why they cannot be read.
Result<vrml::Model> readStep(std::string_view bytes, const Triangulation& settings = {});

// An IGES file (the IGES reader reads files only).
Result<vrml::Model> readIges(const std::string& fileName, const Triangulation& settings = {});

}  // namespace step
