#include "commands/BoardSummary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <set>

#include "board/BoardExtras.h"
#include "board/BoardOutline.h"
#include "board/CXMLBoard.h"
#include "board/CXMLSignal.h"
#include "board/XmlBoardModel.h"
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

// What the board's model holds: its parts, the nets that carry copper (a
// track, arc or via; copper on no net is none), its copper tracks and arcs as
// the file has them (an arc is one track, not its drawn pieces), vias,
// through-hole pads and SMD lands, and the outline's box.
void countModel(const pcb::Board& model, BoardSummary& summary) {
  summary.elements = model.Parts.size();
  std::set<std::string> nets;
  for (const pcb::Track& track : model.Tracks) nets.insert(track.Net);
  for (const pcb::TrackArc& arc : model.Arcs) nets.insert(arc.Net);
  for (const pcb::Via& via : model.Vias) nets.insert(via.Net);
  nets.erase("");
  summary.signals = nets.size();
  summary.wires = model.Tracks.size() + model.Arcs.size();
  summary.vias = model.Vias.size();
  for (const pcb::Part& part : model.Parts)
    for (const pcb::Pad& pad : part.Pads) {
      if (pad.Type == pcb::Pad::ThroughHole) ++summary.pads;
      if (pad.Type == pcb::Pad::Smd || pad.Type == pcb::Pad::Connect) ++summary.smds;
    }
  const OutlineBox box = boardOutlineBox(model);
  summary.hasOutline = box.known;
  if (box.known) {
    summary.outlineWidthMm = (static_cast<double>(box.maxX) - static_cast<double>(box.minX)) / kUnitsPerMm;
    summary.outlineHeightMm = (static_cast<double>(box.maxY) - static_cast<double>(box.minY)) / kUnitsPerMm;
  }
}

}  // namespace

BoardSummary summariseBoard(const CXMLBoard& board, const std::function<bool(const std::string&)>& modelExists) {
  BoardSummary summary;
  if (board.Name) summary.name = board.Name;
  if (board.Model)
    countModel(*board.Model, summary);
  else
    countModel(xmlBoardModel(board), summary);
  const BoardExtras* extras = board.Extras.get();
  std::vector<std::string> libraryNames;
  for (uint32_t i = 0; i < board.Elements.count(); ++i) {
    const CXMLPackage* package = board.Elements.get(i)->Package;
    if (!package) continue;
    // A part with a model file of its own or a body derived from its
    // footprint needs no model from the library.
    if (extras && ((i < extras->Models.size() && !extras->Models[i].empty()) ||
                   (i < extras->Parts.size() && (extras->Parts[i].Derived || extras->Parts[i].NothingStands))))
      continue;
    char lookup[256];
    modelLookupName(package->Name, lookup);
    if (!modelExists(lookup)) libraryNames.push_back(lookup);
  }
  summary.missingModels = missingModelsOf(board, libraryNames);
  if (board.Model) describeLooks(*board.Model, summary);
  return summary;
}

namespace {

const char* sourceName(pcb::Text::Kind kind) {
  switch (kind) {
    case pcb::Text::BoardText: return "board";
    case pcb::Text::Reference: return "reference";
    case pcb::Text::Value: return "value";
    case pcb::Text::Field: return "field";
    case pcb::Text::PartText: return "part";
  }
  return "";
}

std::string layerName(int layer) {
  const std::string name = pcb::canonicalLayerName(layer);
  return name.empty() ? "other" : name;
}

}  // namespace

void describeLooks(const pcb::Board& model, BoardSummary& summary) {
  for (const pcb::Text& text : model.Texts)
    summary.texts.push_back({layerName(text.Layer), sourceName(text.Source), "", text.Content, text.Hidden});
  for (const pcb::Part& part : model.Parts)
    for (const pcb::Text& text : part.Texts)
      summary.texts.push_back({layerName(text.Layer), sourceName(text.Source), part.Reference, text.Content, text.Hidden});
  StackupSummary& stack = summary.stackup;
  stack.thicknessMm = pcb::boardThickness(model);
  stack.maskColour = pcb::stackColour(model, "F.Mask");
  stack.silkscreenColour = pcb::stackColour(model, "F.SilkS");
  stack.finish = model.Stack.CopperFinish;
  for (const pcb::StackLayer& layer : model.Stack.Layers)
    stack.layers.push_back({layer.Name, layer.Type, layer.Material, layer.Colour, layer.Thickness});
}

std::vector<MissingModel> missingModelsOf(const CXMLBoard& board, const std::vector<std::string>& libraryNames) {
  std::set<MissingModel> missing;
  if (const BoardExtras* extras = board.Extras.get())
    for (const kicad::ModelProblem& problem : extras->MissingModels)
      missing.insert({problem.Entry, false, kicad::problemKindName(problem.Type), problem.Reason});
  for (const std::string& name : libraryNames) missing.insert({name, true, "", ""});
  return {missing.begin(), missing.end()};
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
  if (!s.texts.empty()) text += "texts: " + std::to_string(s.texts.size()) + "\n";
  if (!s.stackup.layers.empty()) {
    const StackupSummary& stack = s.stackup;
    text += "stack-up: " + std::to_string(stack.layers.size()) + " layers, " + millimetres(stack.thicknessMm) + " mm";
    if (!stack.maskColour.empty()) text += ", mask " + stack.maskColour;
    if (!stack.silkscreenColour.empty()) text += ", silkscreen " + stack.silkscreenColour;
    if (!stack.finish.empty()) text += ", finish " + stack.finish;
    text += "\n";
  }
  text += "models missing: " + std::to_string(s.missingModels.size()) + "\n";
  for (const MissingModel& model : s.missingModels) {
    if (model.libraryModel)
      text += "  " + model.name + ": no model file " + model.name + ".xgl\n";
    else
      text += "  " + model.name + ": " + model.problem + (model.reason.empty() ? "" : " (" + model.reason + ")") + "\n";
  }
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
  nlohmann::ordered_json missing = nlohmann::ordered_json::array();
  for (const MissingModel& model : s.missingModels) {
    if (model.libraryModel)
      missing.push_back({{"model", model.name}, {"problem", "not found"}, {"reason", "no model file " + model.name + ".xgl"}});
    else
      missing.push_back({{"model", model.name}, {"problem", model.problem}, {"reason", model.reason}});
  }
  json["modelsMissing"] = missing;
  nlohmann::ordered_json texts = nlohmann::ordered_json::array();
  for (const TextSummary& t : s.texts) {
    nlohmann::ordered_json entry{{"layer", t.layer}, {"source", t.source}};
    if (!t.part.empty()) entry["part"] = t.part;
    entry["text"] = t.content;
    entry["hidden"] = t.hidden;
    texts.push_back(std::move(entry));
  }
  json["texts"] = texts;
  nlohmann::ordered_json stack{{"thicknessMm", s.stackup.thicknessMm}};
  auto optional = [](const std::string& value) { return value.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(value); };
  stack["maskColour"] = optional(s.stackup.maskColour);
  stack["silkscreenColour"] = optional(s.stackup.silkscreenColour);
  stack["finish"] = optional(s.stackup.finish);
  nlohmann::ordered_json layers = nlohmann::ordered_json::array();
  for (const StackupSummary::Layer& layer : s.stackup.layers) {
    nlohmann::ordered_json entry{{"name", layer.name}, {"type", layer.type}, {"thicknessMm", layer.thicknessMm}};
    if (!layer.material.empty()) entry["material"] = layer.material;
    if (!layer.colour.empty()) entry["colour"] = layer.colour;
    layers.push_back(std::move(entry));
  }
  stack["layers"] = layers;
  json["stackup"] = stack;
  // Names come from the file as bytes; invalid UTF-8 is replaced, not fatal.
  return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}
