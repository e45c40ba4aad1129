#pragma once
// The short description of a board that --info prints.

#include <functional>
#include <string>
#include <vector>

#include "pcb/Board.h"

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

// A text of the board as the file writes it.
struct TextSummary {
  std::string layer;    // "F.SilkS", "B.Cu", ...
  std::string source;   // "board", "reference", "value", "field", "part"
  std::string part;     // the reference of the part it belongs to; empty for a board text
  std::string content;  // as written, variables unexpanded
  bool hidden = false;
};

// What the stack-up says of the board's look.
struct StackupSummary {
  struct Layer {
    std::string name, type, material, colour;
    double thicknessMm = 0;
  };
  double thicknessMm = 0;  // the board's, as drawn
  std::string maskColour, silkscreenColour, finish;  // as written; empty when none
  std::vector<Layer> layers;
};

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
  std::vector<TextSummary> texts;           // board texts, then each part's
  StackupSummary stackup;
};

// Counts what board holds. modelExists tells whether the model of a lookup
// name (a package name with "/" read as "_") has a file.
BoardSummary summariseBoard(const CXMLBoard& board, const std::function<bool(const std::string&)>& modelExists);

// The board's texts and stack-up into summary.
void describeLooks(const pcb::Board& model, BoardSummary& summary);

// Lines "label: value" for people.
std::string summaryText(const BoardSummary& summary);
// One JSON object with the same figures.
std::string summaryJson(const BoardSummary& summary);
