#pragma once
// The short description of a board that --info prints.

#include <functional>
#include <string>
#include <vector>

class CXMLBoard;

// A model that is not drawn: a library model drawn as the stand-in, or a
// KiCad part's model entry with why it shows nothing.
struct MissingModel {
  std::string name;           // the library lookup name, or the model entry as written
  bool libraryModel = false;  // "name.xgl" was not found
  std::string problem;        // KiCad: "not found", "unreadable" or "refused"
  std::string reason;         // KiCad: where it was looked for, or the file and the reader's reason

  bool operator<(const MissingModel& other) const { return name < other.name; }
};

// The KiCad model entries of board that show nothing and the library models
// named in libraryNames, sorted by name, each once.
std::vector<MissingModel> missingModelsOf(const CXMLBoard& board, const std::vector<std::string>& libraryNames);

struct BoardSummary {
  std::string name;
  size_t elements = 0;
  size_t signals = 0;
  size_t wires = 0;  // copper wires: those of the signals and board wires off the outline
  size_t vias = 0;
  size_t pads = 0;
  size_t smds = 0;
  bool hasOutline = false;
  double outlineWidthMm = 0;  // size of the box around the outline
  double outlineHeightMm = 0;
  std::vector<MissingModel> missingModels;  // sorted by name, each once
};

// Counts what board holds. modelExists tells whether the model of a lookup
// name (a package name with "/" read as "_") has a file.
BoardSummary summariseBoard(const CXMLBoard& board, const std::function<bool(const std::string&)>& modelExists);

// Lines "label: value" for people.
std::string summaryText(const BoardSummary& summary);
// One JSON object with the same figures.
std::string summaryJson(const BoardSummary& summary);
