#pragma once
// The model a footprint's model entry stands for: its file found and read,
// or an embedded file decoded and read; else why nothing is shown.

#include <memory>
#include <string>
#include <vector>

#include "pcb/Board.h"
#include "kicad/KicadModelFiles.h"
#include "kicad/KicadModelSearch.h"

namespace kicad {

// Why a model entry shows nothing.
struct ModelProblem {
  enum Kind { NotFound, Unreadable, Refused };
  Kind Type = NotFound;
  std::string Entry;   // as the footprint writes it
  std::string Reason;  // where it was looked for, or the file and the reader's reason

  bool operator<(const ModelProblem& other) const { return Entry < other.Entry; }
};

// "not found", "unreadable" or "refused".
const char* problemKindName(ModelProblem::Kind kind);

struct LoadedModel {
  std::shared_ptr<const vrml::Model> Model;  // null when Problem says why
  ModelProblem Problem;
};

// The model of entry: "kicad-embed://NAME" from the footprint's embedded
// files, else the board's; any other entry from the first of its existing
// files that reads (the reason of the first that exists when none does).
LoadedModel loadModelEntry(const std::string& entry, const ModelSearch& search, ModelFiles& files,
                           const std::vector<pcb::EmbeddedFile>* footprintFiles = nullptr,
                           const std::vector<pcb::EmbeddedFile>* boardFiles = nullptr);

}  // namespace kicad
