#pragma once
// The short description of a board that --info prints.

#include <functional>
#include <string>
#include <vector>

class CXMLBoard;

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
  std::vector<std::string> missingModels;  // model names without a file (library names, or a KiCad part's model entries as written), sorted, each once
};

// Counts what board holds. modelExists tells whether the model of a lookup
// name (a package name with "/" read as "_") has a file.
BoardSummary summariseBoard(const CXMLBoard& board, const std::function<bool(const std::string&)>& modelExists);

// Lines "label: value" for people.
std::string summaryText(const BoardSummary& summary);
// One JSON object with the same figures.
std::string summaryJson(const BoardSummary& summary);
