#include "commands/BoardSummary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <set>

#include "board/BoardExtras.h"
#include "board/CXMLBoard.h"
#include "board/CXMLSignal.h"
#include "board/CXMLWire.h"
#include "models/ModelLibrary.h"
#include "units/Units.h"

namespace {

// Board file units per millimetre (one unit is 0.1 micrometre).
constexpr double kUnitsPerMm = units::kFileUnitsPerMm;

std::string millimetres(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

BoardSummary summariseBoard(const CXMLBoard& board, const std::function<bool(const std::string&)>& modelExists) {
  BoardSummary summary;
  if (board.Name) summary.name = board.Name;
  summary.elements = board.Elements.count();
  summary.signals = board.Signals.count();
  for (const CXMLSignal* signal : board.Signals) {
    summary.wires += signal->Wires.count();
    summary.vias += signal->Vias.count();
  }
  double minX = std::numeric_limits<double>::max(), minY = minX;
  double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
  for (const CXMLWire* wire : board.Wires) {
    if (wire->Layer != kOutlineLayer) {
      ++summary.wires;
      continue;
    }
    summary.hasOutline = true;
    minX = std::min({minX, double(wire->X1), double(wire->X2)});
    maxX = std::max({maxX, double(wire->X1), double(wire->X2)});
    minY = std::min({minY, double(wire->Y1), double(wire->Y2)});
    maxY = std::max({maxY, double(wire->Y1), double(wire->Y2)});
  }
  if (summary.hasOutline) {
    summary.outlineWidthMm = (maxX - minX) / kUnitsPerMm;
    summary.outlineHeightMm = (maxY - minY) / kUnitsPerMm;
  }
  const BoardExtras* extras = board.Extras.get();
  if (extras && extras->Tracks >= 0) {
    // Tracks as the file has them: an arc track is one, not its drawn pieces.
    size_t signalWires = 0;
    for (const CXMLSignal* signal : board.Signals) signalWires += signal->Wires.count();
    summary.wires = summary.wires - signalWires + static_cast<size_t>(extras->Tracks);
  }
  std::set<std::string> missing;
  if (extras) missing.insert(extras->MissingModels.begin(), extras->MissingModels.end());
  for (uint32_t i = 0; i < board.Elements.count(); ++i) {
    const CXMLPackage* package = board.Elements.get(i)->Package;
    if (!package) continue;
    summary.pads += package->Pads.count();
    summary.smds += package->Smds.count();
    // A part with a model file of its own or a body derived from its
    // footprint needs no model from the library.
    if (extras && ((i < extras->Models.size() && !extras->Models[i].empty()) ||
                   (i < extras->Parts.size() && (extras->Parts[i].Derived || extras->Parts[i].HolesOnly))))
      continue;
    char lookup[256];
    modelLookupName(package->Name, lookup);
    if (!missing.count(lookup) && !modelExists(lookup)) missing.insert(lookup);
  }
  summary.missingModels.assign(missing.begin(), missing.end());
  return summary;
}

std::string summaryText(const BoardSummary& s) {
  std::string text;
  text += "board: " + s.name + "\n";
  text += "elements: " + std::to_string(s.elements) + "\n";
  text += "signals: " + std::to_string(s.signals) + "\n";
  text += "wires: " + std::to_string(s.wires) + "\n";
  text += "vias: " + std::to_string(s.vias) + "\n";
  text += "pads: " + std::to_string(s.pads) + "\n";
  text += "smd lands: " + std::to_string(s.smds) + "\n";
  text += "outline: " +
          (s.hasOutline ? millimetres(s.outlineWidthMm) + " x " + millimetres(s.outlineHeightMm) + " mm" : "none") +
          "\n";
  text += "models missing: " + std::to_string(s.missingModels.size());
  for (size_t i = 0; i < s.missingModels.size(); ++i) text += (i ? ", " : " (") + s.missingModels[i];
  text += s.missingModels.empty() ? "\n" : ")\n";
  return text;
}

std::string summaryJson(const BoardSummary& s) {
  nlohmann::ordered_json json;
  json["board"] = s.name;
  json["elements"] = s.elements;
  json["signals"] = s.signals;
  json["wires"] = s.wires;
  json["vias"] = s.vias;
  json["pads"] = s.pads;
  json["smdLands"] = s.smds;
  if (s.hasOutline)
    json["outlineMm"] = {{"width", s.outlineWidthMm}, {"height", s.outlineHeightMm}};
  else
    json["outlineMm"] = nullptr;
  json["modelsMissing"] = s.missingModels;
  // Names come from the file as bytes; invalid UTF-8 is replaced, not fatal.
  return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}
