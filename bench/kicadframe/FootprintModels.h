#pragma once
// Generated component models for a KiCad board: one VRML model per distinct
// model path its footprints name, written where a search with the folder
// first finds it. Each is a body on legs, its size and triangle count growing
// with the footprint's pad count as library models do (about 1,200 triangles
// for a two-pad part, 26,000 for a 160-pin package).

#include <string>

struct GeneratedModels {
  int files = 0;          // model files written
  long triangles = 0;     // triangles in them, each file counted once
};

// Writes the models of the footprints in the board text into folder (which
// exists). files is 0 when the text names no model; -1 on a write failure.
GeneratedModels writeFootprintModels(const std::string& boardText, const std::string& folder);
